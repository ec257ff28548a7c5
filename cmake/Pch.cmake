# Precompiled headers for the heavy headers from outside the project: the standard library's and
# Qt's. Never the project's own headers, so that an edit of one rebuilds only the files that
# include it. A target either builds its own precompiled header or, in a group of executables
# compiled with the same flags and definitions, reuses one built by the first of them.
# BRINDLEMAR_PCH=OFF builds without them, which shows a file that forgets an include.
option(BRINDLEMAR_PCH "Precompile the standard library's and Qt's headers" ON)

set(BRINDLEMAR_PCH_STD <algorithm> <array> <atomic> <cstdint> <functional> <memory> <string>
                       <utility> <vector>)
set(BRINDLEMAR_PCH_QTCORE ${BRINDLEMAR_PCH_STD} <QByteArray> <QDir> <QFile> <QFileInfo> <QList>
                          <QObject> <QString> <QStringList>)
set(BRINDLEMAR_PCH_GUI ${BRINDLEMAR_PCH_QTCORE} <QColor> <QImage> <QPainter>)
set(BRINDLEMAR_PCH_WIDGETS ${BRINDLEMAR_PCH_QTCORE} <QAction> <QApplication> <QImage> <QLabel>
                           <QPainter> <QPushButton> <QWidget>)
set(BRINDLEMAR_PCH_TESTCORE ${BRINDLEMAR_PCH_QTCORE} <QTemporaryDir> <QTest>)
set(BRINDLEMAR_PCH_TESTWIDGETS ${BRINDLEMAR_PCH_WIDGETS} <QTemporaryDir> <QTest>)

# brindlemar_pch(<target> <STD|QTCORE|GUI|WIDGETS|TESTCORE|TESTWIDGETS>): the target precompiles
# that set of headers for its own files.
function(brindlemar_pch target kind)
    if(NOT BRINDLEMAR_PCH)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${BRINDLEMAR_PCH_${kind}})
    _brindlemar_pch_checked(${target})
endfunction()

# brindlemar_shared_pch(<kind> <first> <others...>): the first target precompiles the set, the
# others reuse it. They must be compiled with the same options and definitions (the same Qt
# modules, the same folder for QtTest's build and source paths, no definitions of their own).
function(brindlemar_shared_pch kind first)
    if(NOT BRINDLEMAR_PCH)
        return()
    endif()
    brindlemar_pch(${first} ${kind})
    foreach(target ${ARGN})
        target_precompile_headers(${target} REUSE_FROM ${first})
        _brindlemar_pch_checked(${target})
    endforeach()
endfunction()

# gcc silently parses the headers again when a precompiled header does not fit the flags; with
# this warning (an error under -Werror) a group whose flags drift apart fails to build instead.
function(_brindlemar_pch_checked target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
endfunction()

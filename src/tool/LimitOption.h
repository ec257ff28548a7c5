#pragma once
// The --limit option of the tool's commands that search: seconds, above 0 and at most a day.

#include <QString>

#include <algorithm>
#include <chrono>

// False when text is no such number of seconds.
inline bool ParseLimitSeconds(const QString& text, std::chrono::milliseconds& limit)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 86400)
        return false;
    limit = std::chrono::milliseconds(std::max(1LL, static_cast<long long>(seconds * 1000 + 0.5)));
    return true;
}

inline const QString LimitOptionFault =
    QStringLiteral("--limit の後に 0 より大きい秒数 (1 日まで) が要ります。");

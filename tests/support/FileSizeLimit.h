#pragma once
// A limit on the size of the files this process writes, for tests of writes that fail half-way.

#include <csignal>

#include <sys/resource.h>

// Limits the size of the files this process writes, as a full disk would; SIGXFSZ is ignored,
// so a write past the limit fails with EFBIG instead of ending the process. Root is bound by
// this limit, unlike by file permissions.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &Saved) != 0)
            return;
        rlimit limited = Saved;
        limited.rlim_cur = bytes;
        Active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~TFileSizeLimit()
    {
        if (Active)
            setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Active = false;

private:
    rlimit Saved{};
    void (*OldHandler)(int) = SIG_DFL;
};

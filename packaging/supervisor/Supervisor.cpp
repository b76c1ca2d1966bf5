/*
 * Runs the board as a child process and starts it again whenever it fails, waiting longer after
 * each failure in a row. Loop starts the board through Start's fork and exec. Watch polls the
 * notify socket and a wake pipe at least every 250 ms. Receive turns the board's READY, WATCHDOG
 * and EXTEND_TIMEOUT_USEC datagrams into deadlines, and Check enforces those deadlines and the
 * memory ceiling, aborting the board when one is passed. The signal handler shares only g_stop and
 * the pipe's write end with the rest. The launcher ends when it is asked to stop, when the board
 * ends on purpose, or when its display is gone.
 */
#include "Supervisor.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

namespace Supervision {

namespace {

using Clock = std::chrono::steady_clock;

// Set by LogToSyslog; while it is true, Log copies each line to syslog.
bool g_syslog = false;
// The write end of the wake pipe, global so the signal handler can reach it; it is -1 until
// Keeper::SetUp creates the pipe.
int g_wakeWrite = -1;
// Set from the handler and read by Watch and Pause; sig_atomic_t is the type a handler may store
// to and the loop read.
volatile sig_atomic_t g_stop = 0;

// Every handled signal writes one byte so that a poll in Watch or Pause wakes at once; SIGCHLD
// only wakes it, and any other signal also sets g_stop. errno is saved because write may change it
// under the interrupted code.
void OnSignal(int signal)
{
    if (signal != SIGCHLD)
        g_stop = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &byte, 1);
    errno = saved;
}

// The datagram socket the board reports to, in a folder of its own that only this account
// may enter. Credentials come with every message, so reports from other processes are
// ignored, as systemd's NotifyAccess=main does.
class NotifySocket
{
public:
    // Closes the socket, then removes the socket file and then its folder, in that order, because
    // rmdir fails on a folder that still holds a file.
    ~NotifySocket()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
        if (!m_folder.empty())
            ::rmdir(m_folder.c_str());
    }

    bool Open()
    {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        // An XDG_RUNTIME_DIR is used only if it is absolute; otherwise the folder goes under /tmp.
        std::string base = runtime && *runtime == '/' ? runtime : "/tmp";
        std::string folder = base + "/zorvane-XXXXXX";
        sockaddr_un address{};
        // The socket path is the folder plus "/notify" (7 characters) and a NUL; a folder too long
        // for sun_path falls back to /tmp.
        if (folder.size() + 8 >= sizeof(address.sun_path))
            folder = "/tmp/zorvane-XXXXXX";
        // mkdtemp replaces the X's and creates the folder with mode 0700.
        if (!::mkdtemp(folder.data()))
            return false;
        m_folder = folder;
        path = folder + "/notify";
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // CLOEXEC keeps the board from inheriting the socket; non-blocking lets Receive empty it
        // without waiting.
        fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int on = 1;
        // SO_PASSCRED makes the kernel attach the sender's credentials, which Receive compares
        // with the board's pid. On any failure Open returns false, and the destructor still
        // removes what was made.
        return fd >= 0 &&
               ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 &&
               ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof(on)) == 0;
    }

    int fd = -1;
    std::string path;

private:
    std::string m_folder;
};

// The local X display the board was started for is gone (the session ended): starting it
// again could never work.
bool DisplayGone()
{
    const char *display = std::getenv("DISPLAY");
    if (!display)
        return false;
    const std::string_view name(display);
    const size_t colon = name.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view host = name.substr(0, colon);
    if (!host.empty() && host != "unix")
        return false;
    // The display number lies between the last colon and the next dot: ":0.0" and "unix:0" both
    // give "0", and /tmp/.X11-unix/X0 is checked. A remote host, or no DISPLAY at all, never
    // counts as gone.
    const std::string number(name.substr(colon + 1, name.find('.', colon) - colon - 1));
    return ::access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0;
}

long MemoryOf(pid_t pid)
{
    // For a process that is gone, the text stays empty and MemoryKb returns -1.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::stringstream text;
    text << in.rdbuf();
    return MemoryKb(text.str());
}

} // namespace

void Log(const std::string &line)
{
    // Every line goes to stderr, flushed at once so it is not lost if the launcher is killed;
    // syslog gets a copy only when enabled.
    std::fprintf(stderr, "zorvane-supervise: %s\n", line.c_str());
    std::fflush(stderr);
    if (g_syslog)
        ::syslog(LOG_NOTICE, "%s", line.c_str());
}

void LogToSyslog(bool toSyslog)
{
    // openlog is called only on the switch from off to on; turning logging off later leaves the
    // log open.
    if (toSyslog && !g_syslog)
        ::openlog("zorvane-supervise", LOG_PID, LOG_USER);
    g_syslog = toSyslog;
}

namespace {

// One board after another, for as long as it takes.
class Keeper
{
public:
    Keeper(const Settings &settings, char *const argv[]) : m_settings(settings), m_argv(argv) {}
    int Loop();

private:
    struct Run
    {
        pid_t pid = -1;
        // watchdogDeadline counts only once ready is true, and abortDeadline only once killing is
        // true.
        Clock::time_point started, startDeadline, watchdogDeadline, abortDeadline, nextMemoryCheck;
        bool ready = false;
        // killing means an abort or memory kill is under way and verdict holds its cause; killed
        // means SIGKILL was already sent, so it is not sent twice.
        bool killing = false;
        bool killed = false;
        // Makes the MemoryHigh line appear at most once per run.
        bool warnedHigh = false;
        End verdict;
    };
    struct Outcome
    {
        bool stopped = false;   // this launcher was asked to end
        bool onPurpose = false; // the board ended itself with status 0, or was asked to end
        End end;
        long runSec = 0;
        std::string note;
    };

    bool SetUp();
    pid_t Start();
    Outcome Watch(pid_t pid);
    void Receive(Run &run);
    void Check(Run &run);
    void Abort(Run &run, Cause cause);
    Outcome Ended(const Run &run, int status) const;
    void StopBoard(pid_t pid);
    bool Pause(int seconds);
    void Drain();

    Settings m_settings;
    char *const *m_argv;
    NotifySocket m_socket;
    // False when the notify socket could not be opened; then no start or watchdog deadline is
    // enforced, and only the memory check and the child's exit are watched.
    bool m_reports = false;
    int m_wakeRead = -1;
};

bool Keeper::SetUp()
{
    int wake[2];
    // Creates the wake pipe: handlers write to it and the loops poll its read end. Both ends are
    // non-blocking, so a full pipe does not block a handler and Drain does not block once the pipe
    // is empty; close-on-exec keeps both ends from the board.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_wakeRead = wake[0];
    g_wakeWrite = wake[1];
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    // SA_RESTART resumes interrupted calls, and SA_NOCLDSTOP keeps a stopped child from raising
    // SIGCHLD. The handlers are installed before the socket is opened and before the first fork.
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        ::sigaction(signal, &action, nullptr);
    // Without its socket the board still comes back after a crash; only hangs go unseen.
    m_reports = m_socket.Open();
    if (!m_reports)
        Log(std::string("no notify socket (") + std::strerror(errno) +
            "): the board is restarted after it ends, but a hang is not seen");
    return true;
}

pid_t Keeper::Start()
{
    const pid_t pid = ::fork();
    // The parent returns the child's pid, or -1 when fork failed.
    if (pid != 0)
        return pid;
    struct sigaction action
    {
    };
    // Between fork and exec, a signal would otherwise run OnSignal in the child and write into the
    // launcher's wake pipe.
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        ::sigaction(signal, &action, nullptr);
    // WATCHDOG_PID is the child's own pid, which exec keeps, so the board can tell that the
    // watchdog variables are meant for it.
    if (m_reports) {
        ::setenv("NOTIFY_SOCKET", m_socket.path.c_str(), 1);
        ::setenv("WATCHDOG_USEC", std::to_string(m_settings.watchdogSec * 1000000LL).c_str(), 1);
        ::setenv("WATCHDOG_PID", std::to_string(::getpid()).c_str(), 1);
    }
    ::execvp(m_argv[0], m_argv);
    // Reached only when exec fails; Ended then sees status 127 as an error, and the board is
    // started again after a pause.
    std::fprintf(stderr, "zorvane-supervise: cannot run %s: %s\n", m_argv[0], std::strerror(errno));
    ::_exit(127);
}

void Keeper::Drain()
{
    char bytes[64];
    // Empties every queued wake byte so the next poll blocks again; the read stops when the
    // non-blocking pipe is empty.
    while (::read(m_wakeRead, bytes, sizeof(bytes)) > 0) {
    }
}

Keeper::Outcome Keeper::Watch(pid_t pid)
{
    Run run;
    run.pid = pid;
    run.started = Clock::now();
    // Until READY arrives only the start deadline applies; the memory check runs on the first
    // pass.
    run.startDeadline = run.started + std::chrono::seconds(m_settings.startTimeoutSec);
    run.nextMemoryCheck = run.started;
    for (;;) {
        // poll ignores a negative fd, which is the case when there is no socket. The 250 ms
        // timeout bounds how late a deadline or memory check is noticed when nothing arrives.
        pollfd fds[2] = {{m_socket.fd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        ::poll(fds, 2, 250);
        Drain();
        Receive(run);
        // A stop request is handled before reaping, so the board is ended and waited for even if
        // it is still running.
        if (g_stop) {
            StopBoard(pid);
            Outcome stopped;
            stopped.stopped = true;
            return stopped;
        }
        int status = 0;
        // With WNOHANG, a board that is still running gives 0 and the loop goes on to Check.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return Ended(run, status);
        Check(run);
    }
}

void Keeper::Receive(Run &run)
{
    if (!m_reports)
        return;
    for (;;) {
        char text[4096];
        iovec part{text, sizeof(text)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        const ssize_t size = ::recvmsg(m_socket.fd, &message, MSG_DONTWAIT);
        if (size < 0)
            return;
        const cmsghdr *header = CMSG_FIRSTHDR(&message);
        // Datagrams without credentials, or from any process other than the board itself (its own
        // children, for example), are dropped.
        if (!header || header->cmsg_type != SCM_CREDENTIALS ||
            reinterpret_cast<const ucred *>(CMSG_DATA(header))->pid != run.pid)
            continue;
        const Notice notice = ParseNotice(std::string_view(text, size_t(size)));
        const auto now = Clock::now();
        // A ping before READY does not count; READY or a later ping pushes the watchdog deadline
        // watchdogSec ahead. With 10 s, a board that pings every 4 s never reaches it.
        if (notice.ready || (notice.ping && run.ready)) {
            run.ready = true;
            run.watchdogDeadline = now + std::chrono::seconds(m_settings.watchdogSec);
        }
        // Extra start time is granted only before READY and never shortens the deadline already
        // set.
        if (notice.extendUsec >= 0 && !run.ready)
            run.startDeadline =
                std::max(run.startDeadline, now + std::chrono::microseconds(notice.extendUsec));
        // killing prevents a second abort for the same run.
        if (notice.trigger && !run.killing)
            Abort(run, Cause::Hang);
    }
}

void Keeper::Check(Run &run)
{
    const auto now = Clock::now();
    if (run.killing) {
        // After an abort the board has abortTimeoutSec to end after SIGABRT; then SIGKILL is sent
        // once, and Watch reaps the board.
        if (!run.killed && now >= run.abortDeadline) {
            ::kill(run.pid, SIGKILL);
            run.killed = true;
        }
        return;
    }
    // Without the socket no READY can arrive, so neither timeout could ever be met and both are
    // skipped.
    if (m_reports && !run.ready && now >= run.startDeadline)
        return Abort(run, Cause::StartTimeout);
    if (m_reports && run.ready && now >= run.watchdogDeadline)
        return Abort(run, Cause::Hang);
    if (now < run.nextMemoryCheck)
        return;
    // The memory is read at most once a second.
    run.nextMemoryCheck = now + std::chrono::seconds(1);
    const long kb = MemoryOf(run.pid);
    // The ceilings are in MB and the reading is in kB: a memoryMaxMb of 512 kills above 524288 kB.
    if (kb > m_settings.memoryMaxMb * 1024) {
        // As the kernel does at a cgroup's MemoryMax=: no time to write anything more.
        ::kill(run.pid, SIGKILL);
        // killed is set too, so Check sends no second SIGKILL; the reading goes into the verdict
        // for Describe.
        run.killing = run.killed = true;
        run.verdict = {Cause::Memory, 0, kb};
    } else if (kb > m_settings.memoryHighMb * 1024 && !run.warnedHigh) {
        run.warnedHigh = true;
        Log("memory: the board holds " + std::to_string(kb / 1024) + " MB, more than the " +
            std::to_string(m_settings.memoryHighMb) + " MB it should ever need");
    }
}

// As systemd ends a hung service: SIGABRT (a core dump shows where it hung), SIGCONT for a
// stopped one, and SIGKILL when that did not end it in time.
void Keeper::Abort(Run &run, Cause cause)
{
    ::kill(run.pid, SIGABRT);
    ::kill(run.pid, SIGCONT);
    run.killing = true;
    run.verdict = {cause};
    // Check sends SIGKILL once this passes; the verdict's code stays 0.
    run.abortDeadline = Clock::now() + std::chrono::seconds(m_settings.abortTimeoutSec);
}

Keeper::Outcome Keeper::Ended(const Run &run, int status) const
{
    Outcome outcome;
    outcome.runSec =
        long(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - run.started).count());
    // A board the launcher aborted or killed is always a failure with that cause, even if it ended
    // with status 0.
    if (run.killing) {
        outcome.end = run.verdict;
        return outcome;
    }
    const bool exited = WIFEXITED(status);
    const int code = exited ? WEXITSTATUS(status) : WTERMSIG(status);
    // A normal exit gives its status and a death by signal gives the signal's number; both go
    // through the same on-purpose rule as the service hook.
    if (EndedOnPurpose(exited, code)) {
        outcome.onPurpose = true;
        outcome.note =
            exited ? StaysDown()
                   : "the board was ended by signal " + SignalName(code) + "; it stays down";
        return outcome;
    }
    outcome.end = exited ? End{Cause::Exited, code} : End{Cause::Signalled, code};
    return outcome;
}

void Keeper::StopBoard(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    // Makes up to 100 checks 100 ms apart, about 10 s to end after SIGTERM; then SIGKILL and a
    // blocking wait leave no zombie.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        ::usleep(100000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool Keeper::Pause(int seconds)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    // Returns false as soon as a stop is asked for, so the launcher ends without waiting out the
    // pause.
    while (!g_stop) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return true;
        // Sleeps at most a second at a time, or until a signal writes to the pipe; a SIGCHLD
        // wake-up just goes round the loop again.
        pollfd wake{m_wakeRead, POLLIN, 0};
        ::poll(&wake, 1, int(std::min<long long>(left, 1000)));
        Drain();
    }
    return false;
}

int Keeper::Loop()
{
    if (!SetUp())
        return 1;
    int failures = 0;
    for (bool first = true;; first = false) {
        // The first start is tried whatever the display; later starts happen only while the
        // display still exists.
        if (!first && DisplayGone()) {
            Log("the display the board was started for is gone; it is not started again");
            return 0;
        }
        const pid_t pid = Start();
        if (pid < 0) {
            Log(std::string("cannot start the board: ") + std::strerror(errno));
            // A failed fork counts as one more failure in a row and waits like a crash;
            // healthyAfterSec never resets the count here.
            if (!Pause(PauseSec(++failures, m_settings)))
                return 0;
            continue;
        }
        Log("started the board (pid " + std::to_string(pid) + ")");
        const Outcome outcome = Watch(pid);
        if (outcome.stopped)
            return 0;
        if (outcome.onPurpose) {
            Log(outcome.note);
            return 0;
        }
        // failures is what PauseSec doubles on; a run of at least healthyAfterSec starts it over
        // at 1.
        failures = FailuresInRow(failures, outcome.runSec, m_settings);
        const int pause = PauseSec(failures, m_settings);
        Log(Describe(outcome.end, m_settings) + "; starting it again in " + std::to_string(pause) +
            " s");
        // Pause returns false on a stop request, and the launcher then returns 0.
        if (!Pause(pause))
            return 0;
    }
}

} // namespace

int Supervise(const Settings &settings, char *const argv[])
{
    // The Keeper lives only for this call; its socket folder is removed when Loop returns.
    return Keeper(settings, argv).Loop();
}

} // namespace Supervision

/*
 * Turns SIGINT and SIGTERM into a Qt signal through a self-pipe: the handler writes the signal
 * number as one byte into a nonblocking pipe, and a socket notifier on the read end drains it in
 * the event loop and emits received once per byte. The global write descriptor lets only one
 * watcher be active per process; one constructed while another exists stays inactive and reports
 * watching() false.
 */
#include "platform/termsignals.h"

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr std::array<int, 2> kSignals = {SIGINT, SIGTERM};

// Written by the handler, so a plain int the handler can read without a lock; -1 while
// no watcher exists.
volatile sig_atomic_t gWriteFd = -1;

extern "C" void onTerminationSignal(int signo)
{
    // write may change errno, and the interrupted code may be between a failing call and reading
    // errno.
    const int savedErrno = errno;
    const int fd = gWriteFd;
    if (fd >= 0) {
        // Signal numbers fit in one byte, so the byte is the signal number itself.
        const unsigned char byte = static_cast<unsigned char>(signo);
        // A full pipe already holds a wake-up; a lost byte changes nothing.
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool makePipe(int fds[2])
{
    if (::pipe(fds) != 0)
        return false;
    // FD_CLOEXEC keeps the pipe out of started programs; nonblocking means the handler never
    // blocks on a full pipe and readPipe's loop ends once the pipe is empty.
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

}  // namespace

// taken marks which signals got this handler, so the destructor restores only those, from
// previous.
struct TerminationSignals::Installed {
    int fds[2] = {-1, -1};
    std::array<struct sigaction, kSignals.size()> previous{};
    std::array<bool, kSignals.size()> taken{};
};

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (gWriteFd >= 0)
        return;
    auto inst = std::make_unique<Installed>();
    if (!makePipe(inst->fds))
        return;
    // Set before any handler is installed, so a signal arriving right after installation already
    // finds the pipe.
    gWriteFd = inst->fds[1];

    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {
        };
        // A signal the process started with as ignored stays ignored.
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {
        };
        action.sa_handler = onTerminationSignal;
        ::sigemptyset(&action.sa_mask);
        // Interrupted reads and writes resume, so no other code sees EINTR because of us.
        action.sa_flags = SA_RESTART;
        if (::sigaction(kSignals[i], &action, &inst->previous[i]) == 0)
            inst->taken[i] = true;
    }

    notifier_ = new QSocketNotifier(inst->fds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    // installed_ is set only at the end, so a failed pipe leaves watching() false with no handler
    // installed.
    installed_ = std::move(inst);
}

TerminationSignals::~TerminationSignals()
{
    if (!installed_)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_->taken[i])
            ::sigaction(kSignals[i], &installed_->previous[i], nullptr);
    }
    // Cleared after the old handlers are back, so no handler of this watcher writes into the pipe
    // once it is closed.
    gWriteFd = -1;
    // The notifier goes before the descriptor it watches is closed.
    delete notifier_;
    ::close(installed_->fds[0]);
    ::close(installed_->fds[1]);
}

bool TerminationSignals::watching() const { return installed_ != nullptr; }

void TerminationSignals::readPipe()
{
    QByteArray arrived;
    char bytes[16];
    ssize_t n;
    // Drains the pipe completely, retrying on EINTR, before any receiver runs; the loop ends on
    // end of file or when the empty nonblocking pipe reports an error.
    while ((n = ::read(installed_->fds[0], bytes, sizeof bytes)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            arrived.append(bytes, n);
    }
    // A receiver may end the program or delete this watcher.
    const QPointer<TerminationSignals> self(this);
    // One emission per byte: two SIGTERMs arriving before the event loop runs give two received
    // calls, in arrival order.
    for (const char byte : std::as_const(arrived)) {
        if (!self)
            return;
        emit received(static_cast<unsigned char>(byte));
    }
}

}  // namespace plat

/*
 * Implements the byte channels: an in-memory pair of ends that share two byte queues and two
 * closed flags, a non-blocking TCP channel, and a listener that accepts into such channels. In
 * TcpCsatorna, Ir only appends to a send queue. Pumpa does the rest in a fixed order: it finishes
 * a pending connect, sends what the socket takes, then reads until the socket would block. A
 * failure records the first error and closes the socket, after which Pumpa returns false. Address
 * parsing and the local IPv4 list sit beside them.
 */
#include "game/multiplayer/net_transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kel {

std::int64_t RendszerOra::Most() const {
  // steady_clock never goes back, but its epoch is unspecified, so only differences between two
  // readings mean anything.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// Owned jointly by both ends through shared_ptr, so either end may be destroyed first.
struct MemoriaKozos {
  std::deque<std::uint8_t> felA, felB;  // bytes on their way to end a, to end b
  bool zartA = false, zartB = false;
};

class MemoriaVeg : public BajtCsatorna {
 public:
  MemoriaVeg(std::shared_ptr<MemoriaKozos> k, bool a, std::size_t darab) : k_(std::move(k)), a_(a), darab_(darab) {}
  ~MemoriaVeg() override { Zar(); }
  void Ir(std::span<const std::uint8_t> b) override {
    if (Sajat()) return;
    auto& cel = a_ ? k_->felB : k_->felA;
    cel.insert(cel.end(), b.begin(), b.end());
  }
  bool Pumpa(std::vector<std::uint8_t>& be) override {
    if (Sajat()) return false;
    auto& jon = a_ ? k_->felA : k_->felB;
    // With darab 3 and 7 bytes queued, this call delivers 3 bytes and leaves 4 for the next Pumpa.
    std::size_t n = darab_ == 0 ? jon.size() : std::min(darab_, jon.size());
    be.insert(be.end(), jon.begin(), jon.begin() + static_cast<std::ptrdiff_t>(n));
    jon.erase(jon.begin(), jon.begin() + static_cast<std::ptrdiff_t>(n));
    // The end is reported only once the queue is drained, so bytes the peer wrote before closing
    // are still delivered first.
    if (Tars() && jon.empty()) {
      hiba_ = "the peer closed the connection";
      return false;
    }
    return true;
  }
  bool Kapcsolodva() const override { return !Sajat(); }
  // Ir puts the bytes straight into the other end's queue, so nothing ever waits here.
  bool Kuldesre() const override { return false; }
  // Only the flag is set; the queues stay so the other end can still drain what was written to it.
  void Zar() override { (a_ ? k_->zartA : k_->zartB) = true; }
  const std::string& Hiba() const override { return hiba_; }

 private:
  bool Sajat() const { return a_ ? k_->zartA : k_->zartB; }
  bool Tars() const { return a_ ? k_->zartB : k_->zartA; }
  std::shared_ptr<MemoriaKozos> k_;
  bool a_;
  std::size_t darab_;
  std::string hiba_;
};

void NemBlokkolo(int fd) {
  const int f = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, f | O_NONBLOCK);
  int egy = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &egy, sizeof egy);
}

// Reads errno when called, so it must run before any other call can overwrite errno.
std::string Errno(const char* mit) { return std::string(mit) + ": " + std::strerror(errno); }

}  // namespace

MemoriaPar MemoriaParNyit(std::size_t darab) {
  auto k = std::make_shared<MemoriaKozos>();
  // The end built with a=true reads felA and writes felB; the other end does the reverse.
  return {std::make_unique<MemoriaVeg>(k, true, darab), std::make_unique<MemoriaVeg>(k, false, darab)};
}

// An accepted socket is already connected, so Pumpa skips the connect check.
TcpCsatorna::TcpCsatorna(int fd) : fd_(fd), kapcsolodva_(true) { NemBlokkolo(fd_); }

TcpCsatorna::~TcpCsatorna() { Zar(); }

void TcpCsatorna::Zar() {
  if (fd_ >= 0) ::close(fd_);
  // Setting -1 makes a second Zar harmless, for example the destructor running after Hibas has
  // closed the socket.
  fd_ = -1;
}

void TcpCsatorna::Hibas(const std::string& s) {
  // Keeps the first cause; errors that follow from the closing do not replace it.
  if (hiba_.empty()) hiba_ = s;
  Zar();
}

std::unique_ptr<TcpCsatorna> TcpCsatorna::Csatlakozik(const std::string& host, std::uint16_t port) {
  // The private constructor leaves fd_ at -1, so an early return gives a closed channel that
  // carries Hiba.
  std::unique_ptr<TcpCsatorna> c(new TcpCsatorna());
  addrinfo tipp{};
  tipp.ai_family = AF_UNSPEC;
  tipp.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  const std::string p = std::to_string(port);
  if (int e = ::getaddrinfo(host.c_str(), p.c_str(), &tipp, &lista); e != 0) {
    c->hiba_ = "cannot find " + host + ": " + ::gai_strerror(e);
    return c;
  }
  for (addrinfo* a = lista; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    NemBlokkolo(fd);
    // A non-blocking connect normally fails with EINPROGRESS. Even an immediate success leaves
    // kapcsolodva_ false, and Pumpa then confirms it through SO_ERROR.
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      c->fd_ = fd;
      c->kapcsolodva_ = false;
      break;
    }
    ::close(fd);
  }
  ::freeaddrinfo(lista);
  if (c->fd_ < 0) c->hiba_ = Errno(("cannot connect to " + host + ":" + p).c_str());
  return c;
}

void TcpCsatorna::Var(int ms) {
  if (fd_ < 0) return;
  // While connecting, writability signals that the connect has finished. Afterwards, POLLOUT is
  // asked for only when bytes wait to be sent.
  const short mit = static_cast<short>(POLLIN | (!kapcsolodva_ || Kuldesre() ? POLLOUT : 0));
  pollfd p{fd_, mit, 0};
  ::poll(&p, 1, ms);
}

void TcpCsatorna::Befejez(int ms) {
  const auto vege = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Clamped at 0 because poll treats a negative timeout as waiting forever.
  auto maradt = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(vege - std::chrono::steady_clock::now()).count()));
  };
  std::vector<std::uint8_t> eldob;
  // First phase: flush the send queue until it is empty, an error closes the socket, or time runs
  // out.
  while (fd_ >= 0 && Kuldesre() && maradt() > 0) {
    if (!Pumpa(eldob)) break;
    eldob.clear();
    Var(maradt());
  }
  if (fd_ < 0) return;
  ::shutdown(fd_, SHUT_WR);
  // Closing with unread bytes would reset the connection and could lose the peer's last ones.
  while (fd_ >= 0 && maradt() > 0) {
    // Pumpa returns false once the peer closes (recv gives 0), which ends the drain early.
    Var(maradt());
    if (!Pumpa(eldob)) break;
    eldob.clear();
  }
  Zar();
}

void TcpCsatorna::Ir(std::span<const std::uint8_t> b) {
  if (fd_ < 0) return;
  // The buffer is reset only once everything has been sent. For example, with 4 of 10 bytes sent,
  // new bytes are appended behind the 6 unsent ones.
  if (kuldPoz_ > 0 && kuldPoz_ == kuld_.size()) {
    kuld_.clear();
    kuldPoz_ = 0;
  }
  kuld_.insert(kuld_.end(), b.begin(), b.end());
}

bool TcpCsatorna::Pumpa(std::vector<std::uint8_t>& be) {
  if (fd_ < 0) return false;
  if (!kapcsolodva_) {
    pollfd p{fd_, POLLOUT, 0};
    // Not yet writable means the connect is still under way: report success without sending.
    if (::poll(&p, 1, 0) <= 0) return true;
    int e = 0;
    socklen_t n = sizeof e;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &e, &n);
    if (e != 0) {
      // Errno formats the current errno, so the connect's own error is copied there first.
      errno = e;
      Hibas(Errno("cannot connect"));
      return false;
    }
    kapcsolodva_ = true;
  }
  while (kuldPoz_ < kuld_.size()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    const ssize_t n = ::send(fd_, kuld_.data() + kuldPoz_, kuld_.size() - kuldPoz_, MSG_NOSIGNAL);
    if (n > 0) {
      kuldPoz_ += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      break;
    } else {
      Hibas(Errno("send"));
      return false;
    }
  }
  // Reads in 4096-byte chunks until the socket would block, so all bytes available now are
  // appended in one call.
  std::uint8_t buf[4096];
  for (;;) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      be.insert(be.end(), buf, buf + n);
    } else if (n == 0) {
      // Bytes appended earlier in this same call stay in be.
      Hibas("the peer closed the connection");
      return false;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
      return true;
    } else {
      Hibas(Errno("recv"));
      return false;
    }
  }
}

TcpFigyelo::TcpFigyelo(std::uint16_t port) {
  int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
  int egy = 1, nulla = 0;
  // With V6ONLY off, IPv4 clients arrive on the IPv6 socket as mapped addresses. SO_REUSEADDR lets
  // the port be bound again while old connections linger.
  if (fd >= 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &egy, sizeof egy);
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &nulla, sizeof nulla);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_any;
    a.sin6_port = htons(port);
    // A failed IPv6 bind sets no error and falls through to the IPv4 attempt.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {  // no IPv6 here: IPv4 alone
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
      hiba_ = Errno("socket");
      return;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &egy, sizeof egy);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      hiba_ = Errno(("cannot listen on port " + std::to_string(port)).c_str());
      ::close(fd);
      return;
    }
  }
  if (::listen(fd, 4) != 0) {
    hiba_ = Errno("listen");
    ::close(fd);
    return;
  }
  NemBlokkolo(fd);
  // getsockname reads the port actually bound, which is the only way to learn it when port 0 was
  // asked for.
  sockaddr_storage s{};
  socklen_t n = sizeof s;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&s), &n);
  port_ = ntohs(s.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&s)->sin6_port
                                        : reinterpret_cast<sockaddr_in*>(&s)->sin_port);
  // fd_ is set only after every step succeeded, so any failure leaves Figyel() false.
  fd_ = fd;
}

TcpFigyelo::~TcpFigyelo() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<TcpCsatorna> TcpFigyelo::Elfogad() {
  if (fd_ < 0) return nullptr;
  const int fd = ::accept(fd_, nullptr, nullptr);
  // The listener is non-blocking, so with no pending connection accept fails and the result is
  // nullptr.
  if (fd < 0) return nullptr;
  return std::make_unique<TcpCsatorna>(fd);
}

std::optional<CimPort> CimFelbont(const std::string& s) {
  CimPort c;
  std::string port;
  // For example, "[::1]:8000" gives host "::1" and port 8000. "[::1]" keeps the default port, and
  // "[::1]x" or "[::1]:" is rejected.
  if (!s.empty() && s.front() == '[') {
    const auto z = s.find(']');
    if (z == std::string::npos) return std::nullopt;
    c.host = s.substr(1, z - 1);
    if (z + 1 < s.size()) {
      if (s[z + 1] != ':') return std::nullopt;
      port = s.substr(z + 2);
      if (port.empty()) return std::nullopt;
    }
  } else if (std::count(s.begin(), s.end(), ':') == 1) {
    const auto p = s.find(':');
    c.host = s.substr(0, p);
    port = s.substr(p + 1);
    if (port.empty()) return std::nullopt;
  } else {
    c.host = s;  // a name, an IPv4 address or a bare IPv6 address
  }
  // Rejects for example ":80" and "[]".
  if (c.host.empty()) return std::nullopt;
  if (!port.empty()) {
    // At most 5 plain digits, so stol can neither throw nor overflow. "0" and "70000" then fail
    // the range check.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const long v = std::stol(port);
    if (v < 1 || v > 65535) return std::nullopt;
    c.port = static_cast<std::uint16_t>(v);
  }
  return c;
}

std::vector<std::string> HelyiCimek() {
  std::vector<std::string> cimek;
  ifaddrs* lista = nullptr;
  // If the interfaces cannot be read, the result is simply empty.
  if (::getifaddrs(&lista) != 0) return cimek;
  for (ifaddrs* a = lista; a; a = a->ifa_next) {
    // Skips entries without an address and all non-IPv4 ones.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char s[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, s, sizeof s);
    if (std::string(s) != "127.0.0.1") cimek.emplace_back(s);
  }
  ::freeifaddrs(lista);
  return cimek;
}

}  // namespace kel

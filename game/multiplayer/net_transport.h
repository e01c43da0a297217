// The byte streams a network game runs over: TCP (IPv4 or IPv6, never blocking) and an
// in-memory pair whose delivery a test drives step by step. Framing is net_message.h's.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/multiplayer/net_message.h"

namespace kel {

// Milliseconds on a clock that only moves forward; tests move it by hand.
class Ora {
 public:
  virtual ~Ora() = default;
  virtual std::int64_t Most() const = 0;
};
class RendszerOra : public Ora {
 public:
  std::int64_t Most() const override;
};
class KeziOra : public Ora {
 public:
  std::int64_t Most() const override { return most; }
  std::int64_t most = 0;
};

// One connection's bytes in both directions.
class BajtCsatorna {
 public:
  virtual ~BajtCsatorna() = default;
  // Queues bytes to send; never blocks.
  virtual void Ir(std::span<const std::uint8_t> b) = 0;
  // Sends what can be sent now and appends what has arrived to `be`. False once the
  // connection has ended (closed by the peer or failed; Hiba says how): the bytes that
  // arrived before stay in `be`.
  virtual bool Pumpa(std::vector<std::uint8_t>& be) = 0;
  // Whether the connection is up (a TCP connect may still be under way).
  virtual bool Kapcsolodva() const = 0;
  // Whether queued bytes wait to be sent.
  virtual bool Kuldesre() const = 0;
  virtual void Zar() = 0;
  virtual const std::string& Hiba() const = 0;
  // Waits at most `ms` milliseconds for bytes to arrive (or queued bytes to leave).
  virtual void Var(int /*ms*/) {}
  // Ends the connection politely within about `ms` milliseconds: the queued bytes go out, the
  // peer hears the end, and what it still sends is read and dropped, so that the close loses
  // nothing the peer has not read yet.
  virtual void Befejez(int /*ms*/) { Zar(); }
};

// Two connected ends in memory. Each Pumpa of an end delivers at most `darab` bytes that the
// other end wrote (all when 0), so a test can split frames as it likes.
struct MemoriaPar {
  std::unique_ptr<BajtCsatorna> a, b;
};
MemoriaPar MemoriaParNyit(std::size_t darab = 0);

// A non-blocking TCP connection.
class TcpCsatorna : public BajtCsatorna {
 public:
  // An accepted socket, already connected.
  explicit TcpCsatorna(int fd);
  // Starts connecting to host:port (a name or an IPv4/IPv6 address); Pumpa finishes it.
  // A name the resolver does not know or a refused start gives a closed channel with Hiba.
  static std::unique_ptr<TcpCsatorna> Csatlakozik(const std::string& host, std::uint16_t port);
  ~TcpCsatorna() override;
  TcpCsatorna(const TcpCsatorna&) = delete;
  TcpCsatorna& operator=(const TcpCsatorna&) = delete;

  void Ir(std::span<const std::uint8_t> b) override;
  bool Pumpa(std::vector<std::uint8_t>& be) override;
  bool Kapcsolodva() const override { return fd_ >= 0 && kapcsolodva_; }
  bool Kuldesre() const override { return kuld_.size() > kuldPoz_; }
  void Zar() override;
  const std::string& Hiba() const override { return hiba_; }
  void Var(int ms) override;
  void Befejez(int ms) override;

 private:
  TcpCsatorna() = default;
  void Hibas(const std::string& s);
  int fd_ = -1;
  bool kapcsolodva_ = false;
  std::vector<std::uint8_t> kuld_;
  std::size_t kuldPoz_ = 0;
  std::string hiba_;
};

// A listening socket on every address (IPv6 with IPv4 mapped where the system allows, else
// IPv4). Port 0 takes any free port.
class TcpFigyelo {
 public:
  explicit TcpFigyelo(std::uint16_t port);
  ~TcpFigyelo();
  TcpFigyelo(const TcpFigyelo&) = delete;
  TcpFigyelo& operator=(const TcpFigyelo&) = delete;
  bool Figyel() const { return fd_ >= 0; }
  const std::string& Hiba() const { return hiba_; }
  std::uint16_t Port() const { return port_; }
  // A connection that has arrived, if any; never blocks.
  std::unique_ptr<TcpCsatorna> Elfogad();

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::string hiba_;
};

// "host", "host:port", "[v6]:port" or "[v6]"; nullopt for a malformed port.
struct CimPort {
  std::string host;
  std::uint16_t port = kHalozatiPort;
};
std::optional<CimPort> CimFelbont(const std::string& s);

// The machine's IPv4 addresses other than the loopback, for the lobby's "IP címeid:".
std::vector<std::string> HelyiCimek();

}  // namespace kel

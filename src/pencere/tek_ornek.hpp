// Single instance: a per-user lock and Unix socket. The first start listens;
// a later start hands its arguments to it and exits.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace quvana::pencere {

class TekOrnek {
 public:
  // dizin: a private per-user folder (made 0700 if missing).
  explicit TekOrnek(std::string dizin);
  ~TekOrnek();
  TekOrnek(const TekOrnek&) = delete;
  TekOrnek& operator=(const TekOrnek&) = delete;

  // True when this process is the first; false when the arguments were handed
  // to a running instance (the caller then exits).
  bool al(const std::vector<std::string>& argumanlar);
  // In the first instance: calls f on the event-loop thread with each later start's arguments.
  void dinle(std::function<void(std::vector<std::string>)> f);
  // Releases the lock and the socket (before a restart).
  void birak();

  static std::string varsayilan_dizin(const std::string& kimlik);

 private:
  std::string dizin_;
  int kilit_ = -1;
  int soket_ = -1;
  unsigned kaynak_ = 0;
  std::function<void(std::vector<std::string>)> geri_;
};

}  // namespace quvana::pencere

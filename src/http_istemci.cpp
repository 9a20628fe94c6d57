#include "http_istemci.hpp"

#include <mutex>

namespace quvana::http {

namespace {

std::size_t biriktir(char* p, std::size_t, std::size_t n, void* d) {
  auto* g = static_cast<Govde*>(d);
  if (g->metin.size() + n > g->sinir) {
    g->asti = true;
    return 0;
  }
  g->metin.append(p, n);
  return n;
}

}  // namespace

Kol yeni_kol(std::chrono::milliseconds sure) {
  // Not left to the first handle: that lazy set-up is unsafe when two threads race to it.
  static std::once_flag kuruldu;
  std::call_once(kuruldu, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Kol k(curl_easy_init());
  if (!k) return k;
  CURL* c = k.get();
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(sure.count()));
  return k;
}

void govdeye_yaz(CURL* c, Govde& g) {
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, biriktir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &g);
}

}  // namespace quvana::http

// The libcurl set-up every outgoing request of the shell shares.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace quvana::http {

struct KolSil {
  void operator()(CURL* c) const noexcept { curl_easy_cleanup(c); }
};
using Kol = std::unique_ptr<CURL, KolSil>;

struct BaslikSil {
  void operator()(curl_slist* l) const noexcept { curl_slist_free_all(l); }
};
using Basliklar = std::unique_ptr<curl_slist, BaslikSil>;

// A handle that speaks only http and https (after a redirect too), raises no signal (requests
// run on worker threads) and gives up after `sure`, body included; null when libcurl cannot
// make one.
Kol yeni_kol(std::chrono::milliseconds sure);

// A body collected in memory, at most `sinir` bytes: past it the transfer fails and `asti` is set.
struct Govde {
  std::size_t sinir;
  std::string metin;
  bool asti = false;
};

// Points the handle's body at g.
void govdeye_yaz(CURL* c, Govde& g);

}  // namespace quvana::http

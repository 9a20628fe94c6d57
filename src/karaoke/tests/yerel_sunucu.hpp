// A small HTTP file server on 127.0.0.1 for the download tests: each path has a
// body, a status, and whether a content-length is sent; it counts requests.
#pragma once
#include <boost/asio.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quvana::deneme {

struct Yanit {
  std::string govde;
  int durum = 200;
  bool uzunluk = true;  // false: no content-length, the end of the body is the end of the connection
};

class YerelSunucu {
 public:
  YerelSunucu() : kabul_(ctx_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    is_ = std::thread([this] { dongu(); });
  }
  ~YerelSunucu() {
    bitti_ = true;
    boost::system::error_code ec;
    // Wakes the accept call.
    boost::asio::ip::tcp::socket s(ctx_);
    s.connect(kabul_.local_endpoint(), ec);
    is_.join();
    for (auto& t : baglantilar_) t.join();
  }
  std::string adres() const { return "http://127.0.0.1:" + std::to_string(kabul_.local_endpoint().port()); }
  void koy(const std::string& yol, Yanit y) {
    std::lock_guard k(kilit_);
    yollar_[yol] = std::move(y);
  }
  int istek_sayisi() const { return sayi_; }
  std::vector<std::string> istenenler() {
    std::lock_guard k(kilit_);
    return istenenler_;
  }

 private:
  void dongu() {
    for (;;) {
      boost::asio::ip::tcp::socket s(ctx_);
      boost::system::error_code ec;
      kabul_.accept(s, ec);
      if (bitti_) return;
      if (ec) continue;
      baglantilar_.emplace_back([this, s = std::move(s)]() mutable { hizmet(std::move(s)); });
    }
  }
  void hizmet(boost::asio::ip::tcp::socket s) {
    boost::system::error_code ec;
    boost::asio::streambuf b;
    boost::asio::read_until(s, b, "\r\n\r\n", ec);
    if (ec) return;
    std::string istek(boost::asio::buffers_begin(b.data()), boost::asio::buffers_end(b.data()));
    auto bas = istek.find(' ') + 1;
    std::string yol = istek.substr(bas, istek.find(' ', bas) - bas);
    ++sayi_;
    Yanit y{"yok", 404, true};
    {
      std::lock_guard k(kilit_);
      istenenler_.push_back(yol);
      if (auto it = yollar_.find(yol); it != yollar_.end()) y = it->second;
    }
    std::string bas_satirlari = "HTTP/1.1 " + std::to_string(y.durum) + " X\r\nConnection: close\r\n";
    if (y.uzunluk) bas_satirlari += "Content-Length: " + std::to_string(y.govde.size()) + "\r\n";
    bas_satirlari += "\r\n";
    boost::asio::write(s, boost::asio::buffer(bas_satirlari), ec);
    // In pieces, so the client sees the body arrive block by block.
    for (std::size_t i = 0; i < y.govde.size() && !ec; i += 32768)
      boost::asio::write(s, boost::asio::buffer(y.govde.data() + i, std::min<std::size_t>(32768, y.govde.size() - i)),
                         ec);
    s.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
  }

  boost::asio::io_context ctx_;
  boost::asio::ip::tcp::acceptor kabul_;
  std::thread is_;
  std::vector<std::thread> baglantilar_;
  std::atomic<bool> bitti_{false};
  std::atomic<int> sayi_{0};
  std::mutex kilit_;
  std::map<std::string, Yanit> yollar_;
  std::vector<std::string> istenenler_;
};

}  // namespace quvana::deneme

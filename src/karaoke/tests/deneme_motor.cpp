// A small stand-in for the downloaded engines, for the tests: it speaks the
// output-line protocol and ends the ways a real engine may end.
//   deneme_motor <senaryo> ...        runner cases
//   deneme_motor ayir <girdi> <cikti> --manifest M --model-sha S
//   deneme_motor dinle <ses> --model M --dil D --ipucu P [--islemci]
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void satir(const std::string& s) {
  std::fputs((s + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string oku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string tirnak(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return 2;
  const std::string& s = a[0];
  if (s == "basari") {
    satir(R"({"asama":"ayir","yuzde":10})");
    satir("bu satir JSON degil");
    satir("[1,2]");
    satir(R"({"bitti":true,"vokal":"v.wav","sure_sn":1.5})");
    return 0;
  }
  if (s == "bitti-sonra-kod") {
    satir(R"({"bitti":1})");
    return 3;
  }
  if (s == "hata") {
    satir(R"({"bitti":true})");
    satir(R"({"hata":"model bozuk"})");
    return 0;
  }
  if (s == "sessiz") {
    std::fputs("ilk satir\nson satır \r\n\n", stderr);
    return 0;
  }
  if (s == "kod") {
    std::fputs("cokuyor\n", stderr);
    return std::atoi(a.at(1).c_str());
  }
  if (s == "sinyal") {
    ::kill(::getpid(), SIGKILL);
    return 0;
  }
  if (s == "bekle" || s == "torun") {
    // "torun" leaves a grandchild that holds standard output open.
    if (s == "torun" && ::fork() == 0) {
      for (;;) ::pause();
    }
    satir(R"({"asama":"basladi"})");
    for (;;) ::pause();
  }
  if (s == "ayir" && a.size() >= 7) {
    // The stems' names and contents tell the test what the engine was given.
    std::string girdi = a[1], cikti = a[2];
    std::string icerik = oku(girdi);
    if (std::system(("mkdir -p '" + cikti + "'").c_str()) != 0) return 4;
    std::string ad = girdi.substr(girdi.rfind('/') + 1);
    std::string vokal = cikti + "/vokal-" + ad + ".wav", muzik = cikti + "/muzik.wav";
    std::ofstream(vokal, std::ios::binary) << "VOKAL:" << icerik;
    std::ofstream(muzik, std::ios::binary) << a[3] << " " << a[4] << " " << a[5] << " " << a[6];
    satir(R"({"asama":"evre","ad":"read_audio"})");
    satir(R"({"asama":"ayir","yuzde":50})");
    satir(R"({"bitti":true,"vokal":)" + tirnak(vokal) + R"(,"muzik":)" + tirnak(muzik) + R"(,"sure_sn":)" +
          std::to_string(icerik.size()) + "}");
    return 0;
  }
  if (s == "dinle" && a.size() >= 8) {
    bool islemci = a.size() > 8 && a[8] == "--islemci";
    std::string ipucu = oku(a[7]);
    if (ipucu == "coker" && !islemci) {
      std::fputs("ekran karti hatasi\n", stderr);
      std::abort();
    }
    std::string ses = oku(a[1]);
    satir(R"({"asama":"aygit","gpu":)" + std::string(islemci ? "false" : "true") + "}");
    satir(R"({"bitti":true,"dil":)" + tirnak(a[5]) + R"(,"ipucu":)" + tirnak(ipucu) + R"(,"ornek":)" +
          std::to_string(ses.size() / 4) + R"(,"model":)" + tirnak(oku(a[3])) + R"(,"islemci":)" +
          (islemci ? "true" : "false") + R"(,"bolumler":[]})");
    return 0;
  }
  return 2;
}

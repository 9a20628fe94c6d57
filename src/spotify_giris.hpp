// The music-service sign-in: the loopback listener the service's authorisation page
// redirects to, the code-for-tokens exchange (PKCE) and the token refresh. The page
// supplies the client id with every call; the shell keeps no id and no secret.
#pragma once
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quvana::pencere {
class KomutTablosu;
}

namespace quvana::commands {

inline constexpr std::uint16_t kSpotifyPort = 7842;
inline constexpr const char* kSpotifyYonlendirme = "http://127.0.0.1:7842";
inline constexpr std::size_t kSpotifyOkumaSiniri = 4096;
// A client that connects and sends nothing, or trickles bytes, must not hold the only
// acceptor: each read waits at most kSpotifyOkumaSuresi, the request at most kSpotifyBaglantiSuresi.
inline constexpr std::chrono::milliseconds kSpotifyOkumaSuresi{5000};
inline constexpr std::chrono::milliseconds kSpotifyBaglantiSuresi{10000};
inline constexpr std::chrono::milliseconds kSpotifyIstekSuresi{20000};
inline constexpr std::size_t kSpotifyYanitSiniri = 256 * 1024;

using SpotifyAlanlar = std::vector<std::pair<std::string, std::string>>;
using SpotifySonuc = std::variant<nlohmann::json, std::string>;  // the answer, or an error text

struct SpotifyBekleyen {
  std::string client_id, code_verifier, state;
};

struct SpotifyAyarlari {
  std::string token_adresi;  // empty: this build has no music-service link
  std::uint16_t port = kSpotifyPort;
  std::chrono::milliseconds okuma = kSpotifyOkumaSuresi;
  std::chrono::milliseconds baglanti = kSpotifyBaglantiSuresi;
  std::chrono::milliseconds istek = kSpotifyIstekSuresi;
  std::function<void(const std::string& olay, const nlohmann::json& veri)> yay;
};

// One listener per process in the app; tests make their own on a free port.
class SpotifyDinleyici : public std::enable_shared_from_this<SpotifyDinleyici> {
 public:
  explicit SpotifyDinleyici(SpotifyAyarlari a) : ayar_(std::move(a)) {}

  // Replaces the pending sign-in; binds the listener once. nullopt, or the error text.
  std::optional<std::string> baslat(SpotifyBekleyen b);
  std::optional<SpotifyBekleyen> bekleyen();
  std::uint16_t port() const { return bagli_port_; }
  const SpotifyAyarlari& ayarlar() const { return ayar_; }

 private:
  friend void handle_spotify_callback(int baglanti, SpotifyDinleyici& d);
  SpotifyAyarlari ayar_;
  std::mutex bekleyen_kilidi_;
  std::optional<SpotifyBekleyen> bekleyen_;
  std::mutex dinleme_kilidi_;
  bool dinliyor_ = false;
  std::uint16_t bagli_port_ = 0;
};

// The token endpoint must be https, or plain http on this machine's loopback.
bool spotify_adresi_guvenli(std::string_view adres);
// The address this build was configured with; empty when none (or an unsafe one).
std::string spotify_token_adresi();

// The request line's parameters: split at "&" and the first "=", values decoded as the
// service sends them ("+" a blank, "%xx" a byte, a bad escape nothing), the last repeat wins.
std::map<std::string, std::string> spotify_parametreleri(std::string_view istek);
std::string spotify_deger_coz(std::string_view deger);

SpotifySonuc spotify_token_request(const std::string& adres, const SpotifyAlanlar& alanlar,
                                   std::chrono::milliseconds zaman_asimi = kSpotifyIstekSuresi);
std::string callback_html(bool basari, std::string_view mesaj);
void send_html(int baglanti, const std::string& govde);
void spawn_spotify_acceptor(int dinleyici, std::shared_ptr<SpotifyDinleyici> d);
void handle_spotify_callback(int baglanti, SpotifyDinleyici& d);

// The two commands of the bridge.
void spotify_kaydet(pencere::KomutTablosu& t);

}  // namespace quvana::commands

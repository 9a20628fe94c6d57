// Handlers: Audio engine: devices, monitor, latency, noise suppression, effects, companion mixer, karaoke, peer-audio chain.
#include "isleyiciler.hpp"

#include "audio/mod.h"

namespace server::isleyici {

json isle(komut::AudioBackends&, Baglam&) { return audio::audio_backends_yanit(); }

json isle(komut::AudioDevices& k, Baglam&) { return audio::audio_devices_yanit(k.backend); }

json isle(komut::StartMonitor& k, Baglam&) { return audio::start_monitor_yanit(k.config); }

json isle(komut::StopMonitor&, Baglam&) { return audio::stop_monitor_yanit(); }

json isle(komut::MonitorGain& k, Baglam&) { return audio::monitor_gain_yanit(k.gain); }

json isle(komut::MonitorStats&, Baglam&) { return audio::monitor_stats_yanit(); }

json isle(komut::GecikmeOlc&, Baglam&) { return henuz_yok("gecikme_olc"); }

json isle(komut::GecikmeOlcDurum&, Baglam&) { return henuz_yok("gecikme_olc_durum"); }

json isle(komut::DinlemeYoklama&, Baglam&) { return henuz_yok("dinleme_yoklama"); }

json isle(komut::DinlemeYoklamaDurum&, Baglam&) { return henuz_yok("dinleme_yoklama_durum"); }

json isle(komut::Gurultu&, Baglam&) { return henuz_yok("gurultu"); }

json isle(komut::ConnectDurum&, Baglam&) { return henuz_yok("connect_durum"); }

json isle(komut::ConnectAyarla&, Baglam&) { return henuz_yok("connect_ayarla"); }

json isle(komut::ConnectKarisim&, Baglam&) { return henuz_yok("connect_karisim"); }

json isle(komut::ConnectAyarlaGenel&, Baglam&) { return henuz_yok("connect_ayarla_genel"); }

json isle(komut::ConnectVoicemeeter&, Baglam&) { return henuz_yok("connect_voicemeeter"); }

json isle(komut::EfektAyarla& k, Baglam&) { return audio::efekt_ayarla_yanit(k.alanlar); }

json isle(komut::EfektDurum&, Baglam&) { return audio::efekt_durum_yanit(); }

json isle(komut::KaraokeYukleBas&, Baglam&) { return henuz_yok("karaoke_yukle_bas"); }

json isle(komut::KaraokeYukleBitti&, Baglam&) { return henuz_yok("karaoke_yukle_bitti"); }

json isle(komut::KaraokeOynat&, Baglam&) { return henuz_yok("karaoke_oynat"); }

json isle(komut::KaraokeAra&, Baglam&) { return henuz_yok("karaoke_ara"); }

json isle(komut::KaraokeKapat&, Baglam&) { return henuz_yok("karaoke_kapat"); }

json isle(komut::KaraokeAyar&, Baglam&) { return henuz_yok("karaoke_ayar"); }

json isle(komut::KaraokeUygulama&, Baglam&) { return henuz_yok("karaoke_uygulama"); }

json isle(komut::KaraokeDurum&, Baglam&) { return henuz_yok("karaoke_durum"); }

json isle(komut::KaraokeUygulamalar&, Baglam&) { return henuz_yok("karaoke_uygulamalar"); }

json isle(komut::KaraokeKendi&, Baglam&) { return henuz_yok("karaoke_kendi"); }

json isle(komut::ZincirKaynak&, Baglam&) { return henuz_yok("zincir_kaynak"); }

json isle(komut::ZincirAyar&, Baglam&) { return henuz_yok("zincir_ayar"); }

json isle(komut::ZincirDurum&, Baglam&) { return henuz_yok("zincir_durum"); }

}  // namespace server::isleyici

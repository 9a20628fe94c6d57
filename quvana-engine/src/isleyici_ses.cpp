// Handlers: Audio engine: devices, monitor, latency, noise suppression, effects, companion mixer, karaoke, peer-audio chain.
#include "server.hpp"

#include "connect.hpp"
#include "motor_durumu.hpp"
#include "audio/es_zinciri.hpp"

#include "audio/cihaz_thread.h"
#include "audio/karaoke_komut.hpp"
#include "audio/temizlik.h"
#include "ses_yanit.hpp"
#include "ag_yuvasi.hpp"

namespace komut {

// The reply takes nothing from the engine state, so the context stays unnamed.
json isle(AudioBackends&, Baglam&) { return yanit::audio_backends_yanit(); }

// The monitor object goes along with the backend asked for, so the reply can depend on what is
// being monitored now.
json isle(AudioDevices& k, Baglam& b) { return yanit::audio_devices_yanit(b.motor->izleme, k.backend); }

// What mono says about this config goes to ucu_kurucu, and the result is handed over with the same
// config. Both must come from one config, or the network end would be built for another channel
// layout than the monitor runs with.
json isle(StartMonitor& k, Baglam& b) {
  return yanit::start_monitor_yanit(b.motor->izleme, k.config,
                                    b.motor->ag_yuvasi.ucu_kurucu(audio::genel::mono(k.config)), b.motor->paylasilan());
}

// Works on the same izleme object that start, gain and stats use, so these handlers must keep
// naming one object.
json isle(StopMonitor&, Baglam& b) { return yanit::stop_monitor_yanit(b.motor->izleme); }

json isle(MonitorGain& k, Baglam& b) { return yanit::monitor_gain_yanit(b.motor->izleme, k.gain); }

json isle(MonitorStats&, Baglam& b) { return yanit::monitor_stats_yanit(b.motor->izleme); }

// Measuring needs the monitor as well as olcer. The status handler below is given the same pair,
// so a change of either object has to be made in both.
json isle(GecikmeOlc&, Baglam& b) { return yanit::gecikme_olc_yanit(b.motor->izleme, b.motor->olcer); }

json isle(GecikmeOlcDurum&, Baglam& b) { return yanit::gecikme_olc_durum_yanit(b.motor->izleme, b.motor->olcer); }

// Listening checks are not offered on this platform: fixed replies.
json isle(DinlemeYoklama&, Baglam&) { return json{{"type", "dinleme_yoklama_tamam"}, {"basladi", false}}; }

json isle(DinlemeYoklamaDurum&, Baglam&) {
  return json{{"type", "dinleme_yoklama_durum"}, {"suruyor", false}, {"sonuc", nullptr}};
}

json isle(Gurultu& k, Baglam& b) { return yanit::gurultu_yanit(b.motor->temizlik, k.acik); }

// The connect handlers go to connect_istemci and take nothing from the engine context.
json isle(ConnectDurum&, Baglam&) { return connect_istemci::connect_durum(); }

// alanlar is handed on as raw JSON; up to here only its presence has been checked, not its names
// or types.
json isle(ConnectAyarla& k, Baglam&) { return connect_istemci::connect_ayarla(k.serit, k.alanlar); }

json isle(ConnectKarisim& k, Baglam&) { return connect_istemci::connect_karisim(k.seritler); }

json isle(ConnectAyarlaGenel& k, Baglam&) { return connect_istemci::connect_ayarla_genel(k.alanlar); }

json isle(ConnectVoicemeeter&, Baglam&) { return connect_istemci::connect_voicemeeter(); }

// As with connect_ayarla, the content of alanlar has not been checked before this call.
json isle(EfektAyarla& k, Baglam& b) { return yanit::efekt_ayarla_yanit(b.motor->efekt, k.alanlar); }

json isle(EfektDurum&, Baglam& b) { return yanit::efekt_durum_yanit(b.motor->efekt); }

// Only the name and the announced length travel in this command, not the bytes of the file.
json isle(KaraokeYukleBas& k, Baglam& b) { return yanit::karaoke_yukle_bas_yanit(b.motor->karaoke, k.ad, k.boy); }

json isle(KaraokeYukleBitti&, Baglam& b) { return yanit::karaoke_yukle_bitti_yanit(b.motor->karaoke); }

json isle(KaraokeOynat& k, Baglam& b) { return yanit::karaoke_oynat_yanit(b.motor->karaoke, k.acik); }

json isle(KaraokeAra& k, Baglam& b) { return yanit::karaoke_ara_yanit(b.motor->karaoke, k.sn); }

json isle(KaraokeKapat&, Baglam& b) { return yanit::karaoke_kapat_yanit(b.motor->karaoke); }

// All four values stay optional on the way through, so a page can name one setting and the callee
// still sees which ones were left out.
json isle(KaraokeAyar& k, Baglam& b) {
  return yanit::karaoke_ayar_yanit(b.motor->karaoke, k.kulak, k.gonder, k.senkron_ms, k.transpoze);
}

json isle(KaraokeUygulama&, Baglam& b) { return yanit::karaoke_uygulama_yanit(b.motor->karaoke); }

json isle(KaraokeDurum&, Baglam& b) { return yanit::karaoke_durum_yanit(b.motor->karaoke); }

json isle(KaraokeUygulamalar&, Baglam&) { return yanit::karaoke_uygulamalar_yanit(); }

json isle(KaraokeKendi&, Baglam& b) { return yanit::karaoke_kendi_yanit(b.motor->karaoke); }

// The network object is fetched through ag() on each command instead of being kept, and the three
// chain handlers all do so.
json isle(ZincirKaynak& k, Baglam& b) {
  return yanit::zincir_kaynak_yanit(b.motor->zincir, b.motor->ag_yuvasi.ag(), k.kaynak);
}

// Both settings are passed as optionals; an empty one means the page did not name it.
json isle(ZincirAyar& k, Baglam& b) {
  return yanit::zincir_ayar_yanit(b.motor->zincir, b.motor->ag_yuvasi.ag(), k.seviye, k.senkron_ms);
}

json isle(ZincirDurum&, Baglam& b) { return yanit::zincir_durum_yanit(b.motor->zincir, b.motor->ag_yuvasi.ag()); }

}  // namespace komut

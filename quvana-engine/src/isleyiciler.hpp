// One handler per command; each returns the reply object. Handlers live in
// one file per area (isleyici_<area>.cpp), so each area fills its own.
#pragma once

#include "server.hpp"

namespace server::isleyici {

json isle(komut::StartCapture& k, Baglam& b);  // start_capture
json isle(komut::PaylasimSesAyarla& k, Baglam& b);  // paylasim_ses_ayarla
json isle(komut::PaylasimSesDurumu& k, Baglam& b);  // paylasim_ses_durumu
json isle(komut::Thumbnails& k, Baglam& b);  // thumbnails
json isle(komut::StopCapture& k, Baglam& b);  // stop_capture
json isle(komut::Monitors& k, Baglam& b);  // monitors
json isle(komut::AudioBackends& k, Baglam& b);  // audio_backends
json isle(komut::AudioDevices& k, Baglam& b);  // audio_devices
json isle(komut::StartMonitor& k, Baglam& b);  // start_monitor
json isle(komut::StopMonitor& k, Baglam& b);  // stop_monitor
json isle(komut::MonitorGain& k, Baglam& b);  // monitor_gain
json isle(komut::MonitorStats& k, Baglam& b);  // monitor_stats
json isle(komut::GecikmeOlc& k, Baglam& b);  // gecikme_olc
json isle(komut::GecikmeOlcDurum& k, Baglam& b);  // gecikme_olc_durum
json isle(komut::DinlemeYoklama& k, Baglam& b);  // dinleme_yoklama
json isle(komut::DinlemeYoklamaDurum& k, Baglam& b);  // dinleme_yoklama_durum
json isle(komut::Gurultu& k, Baglam& b);  // gurultu
json isle(komut::UdpBilgi& k, Baglam& b);  // udp_bilgi
json isle(komut::UdpEsler& k, Baglam& b);  // udp_esler
json isle(komut::UdpKazanc& k, Baglam& b);  // udp_kazanc
json isle(komut::UdpKip& k, Baglam& b);  // udp_kip
json isle(komut::UdpUyarlanir& k, Baglam& b);  // udp_uyarlanir
json isle(komut::UdpGonder& k, Baglam& b);  // udp_gonder
json isle(komut::UdpDurum& k, Baglam& b);  // udp_durum
json isle(komut::UdpSeviye& k, Baglam& b);  // udp_seviye
json isle(komut::UdpAktarici& k, Baglam& b);  // udp_aktarici
json isle(komut::ConnectDurum& k, Baglam& b);  // connect_durum
json isle(komut::ConnectAyarla& k, Baglam& b);  // connect_ayarla
json isle(komut::ConnectKarisim& k, Baglam& b);  // connect_karisim
json isle(komut::ConnectAyarlaGenel& k, Baglam& b);  // connect_ayarla_genel
json isle(komut::ConnectVoicemeeter& k, Baglam& b);  // connect_voicemeeter
json isle(komut::EfektAyarla& k, Baglam& b);  // efekt_ayarla
json isle(komut::EfektDurum& k, Baglam& b);  // efekt_durum
json isle(komut::Ping& k, Baglam& b);  // ping
json isle(komut::KaraokeYukleBas& k, Baglam& b);  // karaoke_yukle_bas
json isle(komut::KaraokeYukleBitti& k, Baglam& b);  // karaoke_yukle_bitti
json isle(komut::KaraokeOynat& k, Baglam& b);  // karaoke_oynat
json isle(komut::KaraokeAra& k, Baglam& b);  // karaoke_ara
json isle(komut::KaraokeKapat& k, Baglam& b);  // karaoke_kapat
json isle(komut::KaraokeAyar& k, Baglam& b);  // karaoke_ayar
json isle(komut::KaraokeUygulama& k, Baglam& b);  // karaoke_uygulama
json isle(komut::KaraokeDurum& k, Baglam& b);  // karaoke_durum
json isle(komut::KaraokeUygulamalar& k, Baglam& b);  // karaoke_uygulamalar
json isle(komut::KaraokeKendi& k, Baglam& b);  // karaoke_kendi
json isle(komut::ZincirKaynak& k, Baglam& b);  // zincir_kaynak
json isle(komut::ZincirAyar& k, Baglam& b);  // zincir_ayar
json isle(komut::ZincirDurum& k, Baglam& b);  // zincir_durum

}  // namespace server::isleyici

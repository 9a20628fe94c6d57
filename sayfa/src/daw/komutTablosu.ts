// Every action of the DAW editor as a palette command; the editor's keys and buttons run the same ones.
import type { DawKomutu } from './komutArama';

export interface KomutGirisi {
  id: string;
  ad: string;
}

// What the table depends on; actions are the editor's.
export interface KomutBaglami {
  klipSecili: boolean;
  izSecili: boolean;
  caliyor: boolean;
  geriAlinabilir: boolean;
  ileriAlinabilir: boolean;
  panoDolu: boolean;
  mikserAcik: boolean;
  metronomAcik: boolean;
  donguAcik: boolean;
  donguVar: boolean;
  izgaraAcik: boolean;
  kayitta: boolean;
  kayitYapilabilir: boolean;
  masaustu: boolean;
  izlenebilir: boolean;
  monoGiris: boolean;
  girisler: readonly KomutGirisi[];
  telafiMs: number;
  iceAktarIzni: boolean;
  indirIzni: boolean;
  disaAktarIzni: boolean;
  // The processing block's reason when a track cannot be processed now ('' when it can).
  islemeEngeli: string;
  calistir: (id: string, arg?: string) => void;
}

type Satir = [id: string, ad: string, grup: string, anahtarlar: string, kisayol?: string];

export function komutTablosu(b: KomutBaglami): DawKomutu[] {
  const k: DawKomutu[] = [];
  const ekle = ([id, ad, grup, anahtarlar, kisayol]: Satir, uygunMu = true, sebep?: string, arg?: string) =>
    k.push({
      id,
      ad,
      grup,
      anahtarlar: anahtarlar.split(', '),
      kisayol,
      uygunMu,
      sebep: uygunMu ? undefined : sebep,
      calistir: () => b.calistir(id, arg),
    });
  const klip = [b.klipSecili, 'Önce bir klip seç'] as const;
  const iz = [b.izSecili, 'Önce bir kanal seç'] as const;
  const telafi = [b.telafiMs > 0, 'Telafi zaten 0'] as const;

  ekle(['gorunum.mikser', b.mikserAcik ? 'Mikseri kapat' : 'Mikseri aç', 'Görünüm', 'mixer, mikser, fader, seviye, ölçer, pan']);
  ekle(['calma.baslat', b.caliyor ? 'Durdur' : 'Çal', 'Çalma', 'play, stop, oynat, duraklat', 'Space']);
  ekle(['calma.basaSar', 'Başa sar', 'Çalma', 'rewind, başa dön, sıfırla', 'Home']);
  ekle(['dosya.ekle', 'Ses dosyası ekle', 'Dosya', 'import, içe aktar, wav, mp3', 'Ctrl+O'], b.iceAktarIzni, 'İçe aktarma izni verilmemiş');
  ekle(['proje.indir', 'Projeyi indir (.quvana)', 'Dosya', 'kaydet, save, export, proje dosyası, quvana', 'Ctrl+S'], b.indirIzni, 'Bu oturumda indirme iznin yok');
  ekle(['proje.ac', 'Proje dosyası aç (.quvana)', 'Dosya', 'open, yükle, load, quvana'], b.iceAktarIzni, 'İçe aktarma izni verilmemiş');
  ekle(['ses.disaAktar', 'Sesi dışa aktar (WAV)', 'Dosya', 'export, mixdown, karıştır, render, bounce, wav', 'Ctrl+E'], b.disaAktarIzni, 'Dışa aktarma izni verilmemiş');
  ekle(['kayit.degistir', b.kayitta ? 'Kaydı bitir' : 'Kayda başla', 'Kayıt', 'record, kaydet, al, mikrofon', 'R'], b.kayitta || b.kayitYapilabilir, 'Kaydedilecek ses ya da açık klavye yok');
  ekle(['iz.hazirla', 'Kanalı kayda hazırla', 'Kayıt', 'arm, hazır, record, kayıt kanalı, iz'], ...iz);
  ekle(
    ['iz.izle', 'Kanalı canlı dinle (izleme)', 'Kayıt', 'monitor, monitoring, izle, dinle, giriş, input'],
    b.masaustu && b.izSecili && b.izlenebilir,
    b.masaustu ? 'Önce bir kanal seç (başkasının sesini kaydeden kanal dinlenemez)' : 'Canlı dinleme yalnızca masaüstü uygulamasında',
  );
  for (const [son, ad] of [['stereo', 'Stereo'], ['sol', 'Sol'], ['sag', 'Sağ']]) {
    ekle(
      [`kayit.yon.${son}`, `Giriş yönü: ${ad}`, 'Kayıt', 'left, right, sol, sağ, stereo, giriş, input, kanal'],
      b.izSecili && !b.kayitta && !b.monoGiris,
      b.kayitta ? 'Kayıt sürerken giriş değişmiyor' : 'Önce bir kanal seç (mono kaynakta yön yok)',
      son,
    );
  }
  for (const g of b.girisler) {
    ekle(
      [`kayit.kaynak.${g.id}`, `Giriş kaynağı: ${g.ad}`, 'Kayıt', 'source, mikrofon, oda, kaynak, kişi'],
      b.izSecili && !b.kayitta,
      b.kayitta ? 'Kayıt sürerken kaynak değişmiyor' : 'Önce kayda hazır bir kanal seç',
      g.id,
    );
  }
  ekle(['dongu.degistir', b.donguAcik ? 'Döngüyü kapat' : 'Döngüyü aç', 'Çalma', 'loop, tekrar, döngü', 'L']);
  ekle(['dongu.klipten', 'Döngüyü seçili klibe göre ayarla', 'Çalma', 'loop, döngü, klip'], ...klip);
  ekle(['dongu.temizle', 'Döngüyü kaldır', 'Çalma', 'loop, döngü, sil'], b.donguVar, 'Zaten döngü yok');
  ekle(['kayit.telafi.olculen', 'Kayıt telafisi: ölçülen gecikmeyi kullan', 'Kayıt', 'latency, gecikme, telafi, compensation, kayma']);
  ekle(['kayit.telafi.artir', `Kayıt telafisini 5 ms artır (şimdi ${b.telafiMs} ms)`, 'Kayıt', 'latency, gecikme, telafi, erken']);
  ekle(['kayit.telafi.azalt', 'Kayıt telafisini 5 ms azalt', 'Kayıt', 'latency, gecikme, telafi, geç'], ...telafi);
  ekle(['kayit.telafi.sifirla', 'Kayıt telafisini sıfırla', 'Kayıt', 'latency, gecikme, telafi, kapat'], ...telafi);
  ekle(['gorunum.metronom', b.metronomAcik ? 'Metronomu kapat' : 'Metronomu aç', 'Çalma', 'metronome, click, tik, tempo', 'M']);
  ekle(['iz.ekle', 'Yeni kanal ekle', 'Kanal', 'track, add, kanal, iz', 'Ctrl+T']);
  ekle(
    ['iz.calgi', 'Çalgı kanalı ekle (VST çalgı)', 'Kanal', 'instrument, vsti, midi, synth, piyano, kontakt, çalgı, enstrüman'],
    b.masaustu,
    'Çalgılar yalnızca masaüstü uygulamasında çalar',
  );
  ekle(['iz.yukari', 'Kanalı yukarı taşı', 'Kanal', 'move up, sırala, yukarı, iz'], ...iz);
  ekle(['iz.asagi', 'Kanalı aşağı taşı', 'Kanal', 'move down, sırala, aşağı, iz'], ...iz);
  ekle(
    ['iz.isle', 'Kanalı efektlerden geçir ve paylaş', 'Kanal', 'render, bounce, freeze, işle, efekt, paylaş, dondur'],
    b.izSecili && b.masaustu && !b.islemeEngeli,
    !b.izSecili ? 'Önce bir kanal seç' : !b.masaustu ? 'Yalnızca masaüstü uygulamasında' : b.islemeEngeli || 'Şu anda işlenemiyor',
  );
  ekle(['iz.ayarlar', 'Kanal ayarları (stereo konum)', 'Kanal', 'pan, stereo, sol, sağ, konum, iz'], ...iz);
  ekle(['iz.sil', 'Kanalı sil', 'Kanal', 'track, delete, kaldır, iz'], ...iz);
  ekle(['klip.bol', 'Klibi böl', 'Düzen', 'split, kes, ayır, parçala', 'S'], ...klip);
  ekle(['klip.sil', 'Klibi sil', 'Düzen', 'delete, kaldır, temizle', 'Delete'], ...klip);
  ekle(['klip.cogalt', 'Klibi çoğalt', 'Düzen', 'duplicate, kopyala, tekrarla', 'Ctrl+D'], ...klip);
  ekle(['duzen.kopyala', 'Klibi kopyala', 'Düzen', 'copy, çoğalt, pano', 'Ctrl+C'], ...klip);
  ekle(['duzen.kes', 'Klibi kes', 'Düzen', 'cut, taşı, pano', 'Ctrl+X'], ...klip);
  ekle(['duzen.yapistir', 'Yapıştır', 'Düzen', 'paste, pano', 'Ctrl+V'], b.panoDolu, 'Pano boş — önce bir klip kopyala');
  ekle(['klip.ayarlar', 'Klip ayarları (ses, kısılma)', 'Düzen', 'gain, kazanç, fade, kısılma, seviye, volume'], ...klip);
  ekle(['duzen.geri', 'Geri al', 'Düzen', 'undo', 'Ctrl+Z'], b.geriAlinabilir, 'Geri alınacak bir şey yok');
  ekle(['duzen.ileri', 'İleri al', 'Düzen', 'redo, yinele', 'Ctrl+Shift+Z'], b.ileriAlinabilir, 'İleri alınacak bir şey yok');
  ekle(['gorunum.yakinlas', 'Yakınlaştır', 'Görünüm', 'zoom in, büyüt', '+']);
  ekle(['gorunum.uzaklas', 'Uzaklaştır', 'Görünüm', 'zoom out, küçült', '-']);
  ekle(['gorunum.sigdir', 'Ekrana sığdır', 'Görünüm', 'fit, sığdır, tümü, hepsi', '0']);
  ekle(['gorunum.izgara', b.izgaraAcik ? 'Izgarayı kapat' : 'Izgarayı aç', 'Görünüm', 'grid, snap, hizala, yapış']);
  for (const n of [1, 2, 4, 8, 16]) {
    ekle([`gorunum.izgara.${n}`, n === 1 ? 'Izgara: ölçü' : `Izgara: 1/${n}`, 'Görünüm', 'grid, snap, bölme'], true, undefined, String(n));
  }
  return k;
}

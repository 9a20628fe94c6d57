// The fixed lists profile fields and other screens choose from, and the small helpers that
// clean option-field values. Data compiled into the page: nothing is fetched.

export const YOK = '(Yok)';

const sirala = new Intl.Collator('tr').compare;
// Duplicates removed, Turkish order.
const sirali = (v: readonly string[]): readonly string[] => Object.freeze([...new Set(v)].sort(sirala));
const yoklu = (v: readonly string[]): readonly string[] => Object.freeze([YOK, ...sirali(v)]);

export const ENSTRUMANLAR = sirali([
  'Gitar', 'Elektro Gitar', 'Akustik Gitar', 'Klasik Gitar', 'Flamenko Gitar', '12 Telli Gitar', 'Bas Gitar',
  'Fretless Bas', 'Lap Steel Gitar', 'Ukulele', 'Banjo', 'Mandolin', 'Arp', 'Sitar', 'Keman', 'Elektro Keman',
  'Viyola', 'Çello', 'Kontrabas', 'Bağlama', 'Elektro Bağlama', 'Cura', 'Divan Sazı', 'Tambur', 'Ud', 'Kanun',
  'Cümbüş', 'Kopuz', 'Tar', 'Rebap', 'Kemençe', 'Karadeniz Kemençesi', 'Ney', 'Kaval', 'Zurna', 'Mey', 'Sipsi',
  'Tulum', 'Gayda', 'Darbuka', 'Bendir', 'Def', 'Kudüm', 'Davul-Zurna Davulu', 'Davul', 'Elektronik Davul',
  'Perküsyon', 'Cajon', 'Konga', 'Bongo', 'Djembe', 'Timbal', 'Handpan', 'Kalimba', 'Vibrafon', 'Marimba',
  'Ksilofon', 'Glockenspiel', 'Timpani', 'Klavye', 'Piyano', 'Elektrik Piyano (Rhodes)', 'Synth', 'Modüler Synth',
  'Org', 'Hammond Org', 'Klavsen', 'Akordeon', 'Melodika', 'Theremin', 'Flüt', 'Pikolo', 'Blok Flüt', 'Klarnet',
  'Obua', 'Fagot', 'Saksafon', 'Soprano Saksafon', 'Alto Saksafon', 'Tenor Saksafon', 'Bariton Saksafon', 'Trompet',
  'Kornet', 'Flügelhorn', 'Trombon', 'Korno', 'Tuba', 'Mızıka (Armonika)', 'Vokal', 'Arka Vokal', 'Koro', 'Soprano',
  'Alto', 'Tenor', 'Bariton', 'Bas (Vokal)', 'Opera Vokal', 'Rap / MC', 'Beatbox', 'DJ', 'Turntablist',
  'Sampler / MPC', 'Live Looping', 'Prodüktör', 'Beat Yapımcısı', 'Aranjör', 'Söz Yazarı', 'Besteci', 'Topliner',
  'Film Müziği Bestecisi', 'Orkestra Şefi', 'Mix', 'Mastering', 'Ses Mühendisi', 'Kayıt Mühendisi',
  'Canlı Ses Mühendisi', 'Ses Tasarımcısı', 'Vokal Koçu', 'Müzik Öğretmeni', 'Menajer', 'Klip Yönetmeni',
  'Kapak Tasarımcısı',
]);

export const TARZLAR = sirali([
  'Rock', 'Alternatif Rock', 'Metal', 'Punk', 'Indie', 'Pop', 'Elektronik', 'Synthwave', 'House', 'Techno',
  'Hip Hop', 'Rap', 'Trap', 'R&B', 'Funk', 'Jazz', 'Blues', 'Soul', 'Klasik', 'Film Müziği', 'Ambient', 'Lo-fi',
  'Akustik', 'Folk', 'Türk Halk Müziği', 'Türk Sanat Müziği', 'Arabesk', 'Anadolu Rock', 'Reggae', 'Latin',
  'Country', 'Deneysel',
]);

export const KATKI_TURLERI: readonly string[] = Object.freeze([
  'Düzenleme', 'Kayıt', 'Fikir / Taslak', 'Söz', 'Melodi', 'Diğer',
]);

export const KATKI_ETIKETLERI: readonly string[] = Object.freeze([...ENSTRUMANLAR, ...KATKI_TURLERI]);

export const DAW_SECENEKLERI = yoklu([
  'Ableton Live', 'Ableton Note', 'Acid Pro', 'Adobe Audition', 'Ardour', 'Audacity', 'Audiotool', 'BandLab',
  'Bitwig Studio', 'Cakewalk', 'Caustic', 'Cubase', 'Cubasis', 'Digital Performer', 'Dorico', 'FL Studio',
  'FL Studio Mobile', 'GarageBand', 'Harrison Mixbus', 'Hydrogen', 'Koala Sampler', 'Korg Gadget', 'LMMS',
  'Logic Pro', 'Luna', 'Maschine', 'Mixcraft', 'MPC Beats', 'MPC Software', 'MuLab', 'MuseScore', 'n-Track Studio',
  'Nuendo', 'Ocenaudio', 'Pro Tools', 'Qtractor', 'Reaper', 'Reason', 'Renoise', 'Samplitude', 'Sequoia',
  'Serato Studio', 'Sibelius', 'Sonar', 'Sound Forge', 'Soundtrap', 'Studio One', 'WaveLab', 'Waveform', 'Zenbeats',
]);

export const UZMANLIKLAR = sirali([
  'Mix', 'Mastering', 'Mix & Mastering', 'Beat Yapımı', 'Söz Yazarlığı', 'Bestecilik', 'Aranje', 'Prodüktörlük',
  'Ses Tasarımı', 'Vokal Düzenleme (Tuning)', 'Vokal Prodüksiyonu', 'Canlı Jam', 'Kayıt Mühendisliği', 'Canlı Ses',
  'Film ve Oyun Müziği', 'Reklam Müziği', 'Orkestrasyon', 'Synth Programlama', 'Davul Programlama', 'Sampling',
  'Remix', 'DJ Performansı', 'Topline', 'Elektronik Müzik Prodüksiyonu', 'Hip Hop Prodüksiyonu',
  'Türk Müziği Düzenlemesi', 'Podcast Kurgusu', 'Ses Restorasyonu', 'Uzamsal Ses (Dolby Atmos)', 'Foley',
  'Nota Yazımı / Transkripsiyon', 'Stüdyo Müzisyenliği', 'Sahne Performansı', 'Oda Akustiği', 'Enstrüman Eğitimi',
  'Müzik Teorisi Eğitimi', 'Canlı Yayın Prodüksiyonu', 'Müzik Videosu',
]);

export const YETENEKLER = sirali([
  'Doğaçlama', 'Kulaktan Çalma', 'Armoni Bilgisi', 'Hızlı Okuma', 'Aranje', 'Solistlik', 'Nota Okuma', 'Deşifre',
  'Solfej', 'Ritim Duygusu', 'Mutlak Kulak', 'Göreceli Kulak', 'Makam Bilgisi', 'Usul Bilgisi', 'Caz Armonisi',
  'Kontrpuan', 'Akor Çıkarma', 'Transkripsiyon', 'Klikle Çalma', 'Grupla Çalma', 'Vokal Armoni', 'Falsetto',
  'Belting', 'Growl / Scream', 'Beatbox', 'Fingerstyle', 'Slap Bas', 'Sweep Picking', 'Tapping', 'Çift Pedal',
  'Poliritm', 'Taksim', 'Uzun Hava', 'Mızrap Tekniği', 'Şelpe', 'Rap Flow', 'Freestyle Rap', 'Söz Yazma',
  'Canlı Looping', 'Sahne Hâkimiyeti', 'Hızlı Öğrenme', 'Ön Prodüksiyon',
]);

export const SES_KARTLARI = yoklu([
  'Focusrite Scarlett Solo', 'Focusrite Scarlett 2i2', 'Focusrite Scarlett 4i4', 'Focusrite Scarlett 18i20',
  'Focusrite Clarett', 'Universal Audio Apollo', 'Universal Audio Volt', 'Behringer U-Phoria UM2',
  'Behringer U-Phoria UMC202HD', 'Behringer UMC404HD', 'Audient iD4', 'Audient iD14', 'Audient EVO 4',
  'PreSonus AudioBox USB 96', 'PreSonus Studio 24c', 'PreSonus Quantum', 'SSL 2', 'SSL 2+', 'MOTU M2', 'MOTU M4',
  'MOTU UltraLite', 'RME Babyface Pro', 'RME Fireface', 'Steinberg UR22C', 'Steinberg UR44C',
  'Native Instruments Komplete Audio 2', 'Native Instruments Komplete Audio 6', 'Arturia MiniFuse',
  'Arturia AudioFuse', 'Zoom UAC-2', 'Focusrite Scarlett 2i2 4. Nesil', 'Behringer UMC22', 'Behringer UMC204HD',
  'Universal Audio Volt 276', 'Audient EVO 8', 'Motu M6', 'Yamaha AG06', 'Rode Rodecaster Pro II', 'Tascam US-2x2',
  'M-Audio AIR 192', 'Apogee Duet', 'Apogee Boom', 'Antelope Zen Go', 'Roland Rubix', 'IK Multimedia AXE I/O',
  'Dahili / Anakart Sesi',
]);

export const KULAKLIKLAR = yoklu([
  'Sennheiser HD 600', 'Sennheiser HD 650', 'Sennheiser HD 660S', 'Sennheiser HD 280 Pro', 'Audio-Technica ATH-M50x',
  'Audio-Technica ATH-M40x', 'Audio-Technica ATH-R70x', 'Beyerdynamic DT 770 Pro', 'Beyerdynamic DT 880 Pro',
  'Beyerdynamic DT 990 Pro', 'Beyerdynamic DT 900 Pro X', 'Sony MDR-7506', 'Sony MDR-M1', 'Sony WH-1000XM5',
  'AKG K240', 'AKG K371', 'AKG K702', 'Shure SRH840', 'Shure SRH1540', 'Shure AONIC 50', 'Focal Listen Professional',
  'Austrian Audio Hi-X55', 'Slate VSX', 'HyperX Cloud', 'SteelSeries Arctis', 'Samson SR850', 'Superlux HD668B',
  'Behringer HPS3000', 'Apple AirPods Max', 'Yamaha HS5', 'Yamaha HS8', 'KRK Rokit 5', 'KRK Rokit 8',
  'Adam Audio T5V', 'JBL 305P MkII', 'PreSonus Eris 3.5', 'Genelec 8030', 'Neumann KH 120', 'Focal Alpha 65',
  'Yerleşik / Telefon kulaklığı',
]);

export const MIKROFONLAR = yoklu([
  'Shure SM58', 'Shure SM57', 'Shure SM7B', 'Shure MV7', 'Rode NT1', 'Rode NT1-A', 'Rode NT-USB', 'Rode PodMic',
  'Rode NT2-A', 'Audio-Technica AT2020', 'Audio-Technica AT2035', 'Audio-Technica AT4040', 'Neumann TLM 103',
  'Neumann U87', 'Neumann KM 184', 'AKG C214', 'AKG C414', 'AKG P220', 'Aston Origin', 'Lewitt LCT 440 Pure',
  'Lewitt LCT 240 Pro', 'sE Electronics X1 S', 'Warm Audio WA-87', 'Blue Yeti', 'Elgato Wave:3', 'HyperX QuadCast',
  'Samson Q2U', 'Behringer C-1', 'Shure Beta 58A', 'Sennheiser e835', 'Sennheiser e945', 'Sennheiser MD 421',
  'Electro-Voice RE20', 'Rode Procaster', 'Rode NT5', 'Shure Beta 52A', 'Audio-Technica AT2020USB+', 'MXL 990',
  'Marantz MPM-1000', 'Sistem Varsayılanı', 'Dizüstü / Web kamerası mikrofonu',
]);

// The value of an option field: '(Yok)' and anything not text read as empty.
export function secimDegeri(v: unknown): string {
  if (typeof v !== 'string') return '';
  const t = v.trim();
  return t === YOK ? '' : t;
}

// The entries of a list string.
export const listeParcalari = (v: string) =>
  v
    .split(',')
    .map((x) => x.trim())
    .filter((x) => x && x !== YOK);

// A list string (entries joined by ', ') cleaned for display.
export function listeMetni(v: string): string {
  return listeParcalari(v).join(', ');
}

// The showcase instruments: the chosen ones, else the first three instruments.
// A selection back to a list string: commas inside entries become blanks; none is "(Yok)".
export function listeYaz(secim: readonly string[]): string {
  const temiz = secim.map((x) => x.replace(/,/g, ' ').replace(/\s+/g, ' ').trim()).filter(Boolean);
  return temiz.length ? temiz.join(', ') : YOK;
}

export function vitrinEnstrumanlari(vitrin: unknown, instrument: unknown): string[] {
  const secilen = Array.isArray(vitrin) ? vitrin.filter((x): x is string => typeof x === 'string' && x.trim() !== '') : [];
  if (secilen.length) return secilen.slice(0, 3);
  return typeof instrument === 'string' ? listeParcalari(instrument).slice(0, 3) : [];
}

const KATLAMA: Record<string, string> = { ı: 'i', ş: 's', ğ: 'g', ü: 'u', ö: 'o', ç: 'c' };

// Turkish search folding: 'Türk' and 'turk' meet.
export function turkceKatla(v: string): string {
  return v
    .toLocaleLowerCase('tr')
    .replace(/[ışğüöç]/g, (h) => KATLAMA[h])
    .trim();
}

export const turkceIcerir = (a: string, b: string) => turkceKatla(a).includes(turkceKatla(b));

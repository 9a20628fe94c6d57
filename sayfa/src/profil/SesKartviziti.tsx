// The voice business card: read-only player, or the form that records (at most 15 s) or picks a file.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { AudioLines, FileAudio, Loader2, Mic, Trash2 } from 'lucide-react';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { confirmDialog } from '../ortak/kit/onay';
import { uploadFile } from '../ortak/uzak/dosya';
import {
  KARTVIZIT_SANIYE,
  kartvizitDosyaHatasi,
  kartvizitKaydi,
  kartvizitSureMetni,
  sesKaydiBaslat,
  sesSuresi,
  type Kartvizit,
  type SesKaydi,
} from '../ana/sesKartviziti';

const hataMesaji = (e: unknown) => (e instanceof Error ? e.message : String(e));

export interface SesKartvizitiProps {
  kartvizit: Kartvizit | null;
  duzenlenebilir?: boolean;
  onKaydet?(k: Kartvizit): Promise<void>;
  onSil?(): void;
}

export function SesKartviziti({ kartvizit, duzenlenebilir = false, onKaydet, onSil }: SesKartvizitiProps) {
  if (!duzenlenebilir) {
    if (!kartvizit?.url) return null;
    return (
      <div data-ses-kartviziti="">
        <h4 className="mb-1.5 flex items-center gap-1.5 text-xs font-semibold tracking-wide text-muted-foreground"><AudioLines size={13} />SES KARTVİZİTİ</h4>
        <KucukOynatici url={kartvizit.url} sureMetni={kartvizit.sure} kucuk />
      </div>
    );
  }
  return <KartvizitFormu kartvizit={kartvizit} onKaydet={onKaydet!} onSil={onSil!} />;
}

function KartvizitFormu({ kartvizit, onKaydet, onSil }: { kartvizit: Kartvizit | null; onKaydet(k: Kartvizit): Promise<void>; onSil(): void }) {
  const [kayitta, setKayitta] = useState(false);
  const [gecen, setGecen] = useState(0);
  const [yukleniyor, setYukleniyor] = useState(false);
  const [yuzde, setYuzde] = useState(0);
  const kaydedici = useRef<SesKaydi | null>(null);
  const saat = useRef<ReturnType<typeof setInterval> | null>(null);
  const gecenRef = useRef(0);
  const secici = useRef<HTMLInputElement>(null);

  const saatiDurdur = () => {
    if (saat.current) clearInterval(saat.current);
    saat.current = null;
  };
  // Leaving the form drops a running recording.
  useEffect(() => () => {
    saatiDurdur();
    kaydedici.current?.iptal();
    kaydedici.current = null;
  }, []);

  const kaydet = async (f: Blob, sure?: number) => {
    setYukleniyor(true);
    setYuzde(0);
    try {
      const uzunluk = sure ?? (await sesSuresi(f));
      const { url } = await uploadFile(f, (p) => setYuzde(Math.floor(p)));
      await onKaydet(kartvizitKaydi(url, uzunluk, Date.now()));
      toast.success('Ses kartvizitin güncellendi.');
    } catch (e) {
      console.warn('>>> [kartvizit] kaydedilemedi:', e);
      toast.error('Kartvizit kaydedilemedi: ' + hataMesaji(e));
    } finally {
      setYukleniyor(false);
    }
  };

  const bitir = async () => {
    const r = kaydedici.current;
    if (!r) return;
    saatiDurdur();
    kaydedici.current = null;
    setKayitta(false);
    let f: File;
    try {
      f = await r.bitir();
    } catch (e) {
      console.warn('>>> [kartvizit] kayit alinamadi:', e);
      toast.error(e instanceof Error && e.message ? e.message : 'Kayıt alınamadı.');
      return;
    }
    await kaydet(f, gecenRef.current);
  };
  const bitirRef = useRef(bitir);
  bitirRef.current = bitir;

  const baslat = async () => {
    if (kaydedici.current || yukleniyor) return;
    try {
      kaydedici.current = await sesKaydiBaslat('kartvizit');
    } catch (e) {
      console.warn('>>> [kartvizit] mikrofon:', e);
      toast.error((e as { name?: string })?.name === 'NotAllowedError' ? 'Mikrofon izni verilmedi.' : 'Mikrofona erişilemedi.');
      return;
    }
    gecenRef.current = 0;
    setGecen(0);
    setKayitta(true);
    saat.current = setInterval(() => {
      gecenRef.current = Math.min(gecenRef.current + 1, KARTVIZIT_SANIYE);
      setGecen(gecenRef.current);
      if (gecenRef.current >= KARTVIZIT_SANIYE) void bitirRef.current();
    }, 1000);
  };

  const vazgec = () => {
    saatiDurdur();
    kaydedici.current?.iptal();
    kaydedici.current = null;
    gecenRef.current = 0;
    setGecen(0);
    setKayitta(false);
  };

  const dosyaSecildi = async (f: File | undefined) => {
    if (!f) return;
    const boyutHatasi = kartvizitDosyaHatasi(f.size, null);
    if (boyutHatasi) return void toast.error(boyutHatasi);
    const sure = await sesSuresi(f);
    const h = kartvizitDosyaHatasi(f.size, sure);
    if (h) return void toast.error(h);
    await kaydet(f, sure);
    if (secici.current) secici.current.value = '';
  };

  const sil = async () => {
    if (await confirmDialog({ baslik: 'Kartviziti Sil', metin: 'Ses kartvizitin silinsin mi?', onayMetni: 'Sil', tehlikeli: true })) onSil();
  };

  const dugme = 'inline-flex items-center gap-2 rounded-md border border-border px-3 py-1.5 text-sm hover:bg-muted disabled:opacity-50';
  return (
    <div data-kartvizit-formu="" className="space-y-3">
      {kartvizit?.url && !kayitta && (
        <div className="flex items-center gap-2">
          <div className="min-w-0 flex-1"><KucukOynatici url={kartvizit.url} sureMetni={kartvizit.sure} kucuk /></div>
          <button type="button" title="Kartviziti sil" onClick={() => void sil()}
            className="rounded-md p-1.5 text-muted-foreground hover:bg-destructive/15 hover:text-destructive"><Trash2 size={14} /></button>
        </div>
      )}
      {kayitta ? (
        <div data-kartvizit-kayit="" className="flex items-center gap-3">
          <span className="h-2.5 w-2.5 animate-pulse rounded-full bg-red-500" />
          <span data-kartvizit-sure="" className="w-20 text-sm tabular-nums">{kartvizitSureMetni(gecen)} / 0:15</span>
          <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-muted">
            <div className="h-full bg-red-500 transition-[width] duration-1000 ease-linear" style={{ width: `${Math.round((gecen / KARTVIZIT_SANIYE) * 100)}%` }} />
          </div>
          <button type="button" className={dugme} onClick={() => void bitir()}>Bitir</button>
          <button type="button" className={dugme} onClick={vazgec}>Vazgeç</button>
        </div>
      ) : (
        <div className="flex flex-wrap gap-2">
          <button type="button" className={dugme} disabled={yukleniyor} onClick={() => void baslat()}>
            {yukleniyor ? <Loader2 size={14} className="animate-spin" /> : <Mic size={14} />}
            {yukleniyor ? (yuzde > 0 ? `%${yuzde}` : 'Kaydediliyor') : kartvizit?.url ? 'Yeniden kaydet' : '15 saniye kaydet'}
          </button>
          <button type="button" className={dugme} disabled={yukleniyor} onClick={() => secici.current?.click()}>
            <FileAudio size={14} />Dosyadan seç
          </button>
          <input ref={secici} type="file" accept="audio/*" hidden data-kartvizit-dosya="" onChange={(e) => void dosyaSecildi(e.target.files?.[0])} />
        </div>
      )}
      <p className="text-xs text-muted-foreground">
        En fazla 15 saniye; süre dolunca kayıt kendiliğinden bitiyor. Profiline bakan kişi metni okumadan önce bunu duyuyor.
      </p>
    </div>
  );
}

// A channel's settings dialog (who sees it and its options) and the sidebar's rename dialog.
import { useRef, useState } from 'react';
import { Check, Hash, Music2, Volume2 } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import type { Kanal, Topluluk } from './anaDurumu';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { gorunurlukKaydi } from './kanallar';
import { useUyeAdlari } from './kancalar';

const KIM: { id: 'herkes' | 'yonetici' | 'secili'; ad: string; aciklama: (t: string) => string }[] = [
  { id: 'herkes', ad: 'Herkes', aciklama: (t) => `Topluluğun bütün üyeleri bu ${t}ı görür.` },
  { id: 'yonetici', ad: 'Yalnızca yöneticiler', aciklama: () => 'Sahip ve yöneticiler dışında kimse göremez.' },
  { id: 'secili', ad: 'Seçili kişiler', aciklama: () => 'Yöneticiler ve aşağıda işaretlediklerin görür.' },
];

export function KanalAyarlari({ c, k, kapat, kaydet }: { c: Topluluk; k: Kanal; kapat(): void; kaydet(id: string, d: Record<string, unknown>): Promise<boolean> }) {
  const kategori = k.type === 'category';
  const tur = kategori ? 'kategori' : 'kanal';
  const [kim, setKim] = useState<'herkes' | 'yonetici' | 'secili'>(
    !k.gorunurluk || k.gorunurluk.kim === 'herkes' ? 'herkes' : k.gorunurluk.kim === 'yonetici' ? 'yonetici' : 'secili',
  );
  const [kisiler, setKisiler] = useState<string[]>([...(k.gorunurluk?.kisiler ?? [])]);
  const [kat, setKat] = useState<string | null>(k.categoryId ?? null);
  const [ara, setAra] = useState('');
  const kategoriler = c.channels.filter((x) => x.type === 'category');
  const adlar = useUyeAdlari(kim === 'secili' ? c.members : []);
  const uyeler = c.members.filter((m) => m !== c.ownerId && (adlar[m] ?? '').toLocaleLowerCase('tr').includes(ara.toLocaleLowerCase('tr')));
  const Simge = k.konser ? Music2 : k.type === 'voice' ? Volume2 : Hash;
  return (
    <DiyalogKutusu kapat={kapat} genislik={460}
      baslik={<span className="flex items-center gap-2"><Simge size={16} className="text-muted-foreground" />{k.name}</span>}>
      <div data-kanal-ayarlari className="space-y-5 text-sm">
        {!kategori && (
          <div>
            <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Kategori</h3>
            {kategoriler.length === 0 ? (
              <p className="text-xs text-muted-foreground">Henüz kategori yok — kanal listesinde boşluğa sağ tıklayarak oluşturabilirsin.</p>
            ) : (
              <div className="flex flex-wrap gap-1.5">
                {[{ id: null as string | null, name: 'Kategorisiz' }, ...kategoriler].map((x) => (
                  <button key={x.id ?? '-'} type="button" aria-pressed={kat === x.id} onClick={() => setKat(x.id)}
                    className={cn('rounded-full border px-3 py-1 text-xs', kat === x.id ? 'border-primary bg-primary/15 text-primary' : 'border-border text-muted-foreground hover:text-foreground')}>
                    {x.name}
                  </button>
                ))}
              </div>
            )}
          </div>
        )}
        <div>
          <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Kimler görebilir</h3>
          <div className="space-y-1.5">
            {KIM.map((x) => (
              <label key={x.id} className={cn('flex cursor-pointer gap-3 rounded-lg border p-3', kim === x.id ? 'border-primary/60 bg-primary/10' : 'border-border hover:bg-foreground/5')}>
                <input type="radio" name="kim" checked={kim === x.id} onChange={() => setKim(x.id)} className="mt-0.5 accent-[hsl(var(--primary))]" />
                <span>
                  <span className="block font-medium text-foreground">{x.ad}</span>
                  <span className="block text-xs text-muted-foreground">{x.aciklama(tur)}</span>
                </span>
              </label>
            ))}
          </div>
          {kim === 'secili' && (
            <div className="mt-2 rounded-lg border border-border p-2">
              <input value={ara} onChange={(e) => setAra(e.target.value)} placeholder="Üye ara"
                className="mb-1 h-8 w-full rounded-md border border-border bg-input/40 px-2 text-sm outline-none focus:border-primary/60" />
              <div className="max-h-40 overflow-y-auto">
                {uyeler.length === 0 ? (
                  <p className="px-2 py-2 text-xs text-muted-foreground">Kimse bulunamadı.</p>
                ) : (
                  uyeler.map((m) => (
                    <button key={m} type="button" onClick={() => setKisiler((l) => (l.includes(m) ? l.filter((x) => x !== m) : [...l, m]))}
                      className="flex w-full items-center gap-2 rounded-md px-2 py-1 text-left hover:bg-foreground/5">
                      <span className={cn('flex h-4 w-4 items-center justify-center rounded border', kisiler.includes(m) ? 'border-primary bg-primary text-primary-foreground' : 'border-border')}>
                        {kisiler.includes(m) && <Check size={11} />}
                      </span>
                      {adlar[m] ?? 'Müzisyen'}
                    </button>
                  ))
                )}
              </div>
            </div>
          )}
          {kim !== 'herkes' && (
            <p className="mt-2 text-xs text-amber-300/90">
              {kategori
                ? 'Bu kategori ve içindeki bütün kanallar yalnızca yetkisi olanların listesinde görünecek. Topluluk sahibi her durumda görmeye devam eder.'
                : 'Bu kanal artık yalnızca yetkisi olanların listesinde görünecek. Topluluk sahibi her durumda görmeye devam eder.'}
            </p>
          )}
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" onClick={kapat} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Vazgeç</button>
          <button type="button" className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90"
            onClick={async () => {
              const d: Record<string, unknown> = { gorunurluk: gorunurlukKaydi(kim, kisiler) };
              if (!kategori) d.categoryId = kat;
              if (await kaydet(k.id, d)) kapat();
            }}>Kaydet</button>
        </div>
      </div>
    </DiyalogKutusu>
  );
}

const AYRACLAR = ['|', '-', '/', '\\', '•', '·', '—'];

export function YenidenAdlandir({ k, kapat, kaydet }: { k: Kanal; kapat(): void; kaydet(ad: string): Promise<boolean> }) {
  const [ad, setAd] = useState(k.name);
  const alan = useRef<HTMLInputElement>(null);
  const gecerli = ad.trim() !== '' && ad.trim() !== k.name;
  const kaydetVeKapat = async () => {
    if (gecerli && (await kaydet(ad.trim()))) kapat();
  };
  return (
    <DiyalogKutusu baslik="Yeniden Adlandır" kapat={kapat}>
      <input ref={alan} autoFocus value={ad} maxLength={40} aria-label="Kanal adı" onChange={(e) => setAd(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') void kaydetVeKapat();
        }}
        className="h-10 w-full rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70" />
      <div className="mt-2 flex gap-1">
        {AYRACLAR.map((a) => (
          <button key={a} type="button" onClick={() => {
            const el = alan.current;
            const i = el?.selectionStart ?? ad.length;
            const j = el?.selectionEnd ?? ad.length;
            const yeni = (ad.slice(0, i) + a + ad.slice(j)).slice(0, 40);
            setAd(yeni);
            requestAnimationFrame(() => {
              el?.focus();
              el?.setSelectionRange(i + a.length, i + a.length);
            });
          }}
            className="h-7 w-7 rounded-md border border-border text-sm text-muted-foreground hover:bg-foreground/10 hover:text-foreground">{a}</button>
        ))}
      </div>
      <div className="mt-4 flex justify-end gap-2 text-sm">
        <button type="button" onClick={kapat} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Vazgeç</button>
        <button type="button" disabled={!gecerli} onClick={() => void kaydetVeKapat()}
          className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Kaydet</button>
      </div>
    </DiyalogKutusu>
  );
}

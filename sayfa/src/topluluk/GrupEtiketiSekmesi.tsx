// The band tag tab: the tag's text and colour with a preview, and who carries it.
import { useMemo, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { cn, confirmDialog, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit';
import { compareNames } from '../ortak/model/metin';
import { ETIKET_RENKLERI, TASIYAN_EN_COK, etiketAdi, grupEtiketiBuda, grupEtiketiDegistir, grupEtiketiVer, type GrupEtiketi } from './grupEtiketi';
import { useUyeListesi, type ToplulukBelgesi } from './kayit';

const GIRDI = 'h-9 rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70';

export function EtiketRozeti({ ad, renk }: { ad: string; renk: string }) {
  return <span data-grup-etiketi className="rounded px-1.5 py-px text-[10px] font-bold tracking-wide" style={{ color: renk, background: `${renk}38` }}>{ad}</span>;
}

export function GrupEtiketiSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const e = c.grupEtiketi;
  const [metin, setMetin] = useState(e?.ad ?? '');
  const [renk, setRenk] = useState(e?.renk ?? 0);
  const [ara, setAra] = useState('');
  const ids = useMemo(() => [...new Set([c.ownerId, ...c.members].filter(Boolean))], [c.ownerId, c.members]);
  const uyeler = useUyeListesi(arka, ids);
  const ad = etiketAdi(metin);
  const hex = ETIKET_RENKLERI[renk].hex;
  // f: the change over the tag as stored when it is written
  const yaz = async (f: (simdiki: GrupEtiketi | null) => GrupEtiketi | null | undefined, basari: string) => {
    try {
      await grupEtiketiDegistir(arka.belgeler, c.id, f);
      toast.success(basari);
      return true;
    } catch (err) {
      console.error('>>> [etiket] yazilamadi:', err);
      toast.error('Kaydedilemedi. Yönetici değilsen ya da bağlantı koptuysa olur.');
      return false;
    }
  };
  const tasiyanlar = new Set(e ? grupEtiketiBuda(e, ids).uyeler : []);
  const bul = ara.trim().toLocaleLowerCase('tr');
  const liste = uyeler
    .filter((u) => !bul || `${u.name} ${u.username}`.toLocaleLowerCase('tr').includes(bul))
    .sort((a, b) => Number(tasiyanlar.has(b.id)) - Number(tasiyanlar.has(a.id)) || compareNames(a.name, b.name, a.id, b.id));
  const degisti = !!e && (ad !== e.ad || renk !== e.renk);
  return (
    <div data-sekme="etiket" className="space-y-4 text-sm">
      <div>
        <h3 className="text-sm font-semibold text-foreground">Müzisyen Grubu Etiketi</h3>
        <p className="text-xs text-muted-foreground">Topluluğunun kısa etiketi. Yalnızca yöneticiler verir; taşıyanların adının yanında Sahne Odası’nda görünür.</p>
      </div>
      <div className="flex flex-wrap items-end gap-4">
        <label className="block"><span className="mb-1.5 block text-xs font-semibold uppercase tracking-wide text-muted-foreground">Etiket</span>
          <input value={metin} maxLength={12} placeholder="QVN" aria-label="Etiket" onChange={(ev) => setMetin(ev.target.value)} className={cn(GIRDI, 'w-40')} /></label>
        <div><span className="mb-1.5 block text-xs font-semibold uppercase tracking-wide text-muted-foreground">Renk</span>
          <div className="flex gap-1.5">{ETIKET_RENKLERI.map((r, i) => (
            <button key={r.ad} type="button" title={r.ad} aria-label={r.ad} aria-pressed={renk === i} onClick={() => setRenk(i)}
              className={cn('h-6 w-6 rounded-full border-2', renk === i ? 'border-foreground' : 'border-transparent')} style={{ background: r.hex }} />
          ))}</div></div>
        <div className="flex items-center gap-2 pb-1.5 text-xs text-muted-foreground">Önizleme:
          <span className="text-sm font-medium text-foreground">Ada</span>{ad ? <EtiketRozeti ad={ad} renk={hex} /> : <span className="text-amber-300/90">Harf ya da rakam yaz.</span>}</div>
      </div>
      <div className="flex gap-2">
        {!e ? (
          <button type="button" disabled={!ad} className={cn(kucukDugme, kucukDugmeBirincil)}
            onClick={() => void yaz(() => ({ ad, renk, uyeler: [] }), 'Etiket oluşturuldu.')}>Etiketi Oluştur</button>
        ) : (
          <>
            <button type="button" disabled={!ad || !degisti} className={cn(kucukDugme, kucukDugmeBirincil)}
              onClick={() => void yaz((s) => (s ? { ...s, ad, renk } : undefined), 'Etiket güncellendi.')}>Kaydet</button>
            <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} onClick={async () => {
              if (await confirmDialog({ baslik: 'Etiketi Kaldır', metin: `"${e.ad}" etiketi ve ${tasiyanlar.size} kişideki hali silinecek.`, onayMetni: 'Kaldır', tehlikeli: true }))
                if (await yaz(() => null, 'Etiket kaldırıldı.')) setMetin('');
            }}>Etiketi Kaldır</button>
          </>
        )}
      </div>
      {e && (
        <div className="space-y-2">
          <div className="flex items-center gap-2">
            <h4 className="flex-1 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Etiketi Taşıyanlar: {tasiyanlar.size}</h4>
            <input value={ara} onChange={(ev) => setAra(ev.target.value)} placeholder="Üye ara..." aria-label="Üye ara" className={cn(GIRDI, 'h-8 w-48')} />
          </div>
          {liste.length === 0 && <p className="text-xs text-muted-foreground">Üye bulunamadı.</p>}
          <ul className="space-y-0.5">
            {liste.map((u) => {
              const var_ = tasiyanlar.has(u.id);
              return (
                <li key={u.id} data-etiket-uyesi={u.id} className="flex items-center gap-2 rounded-md px-2 py-1 hover:bg-foreground/5">
                  <span className="min-w-0 flex-1 truncate">{c.nicknames[u.id] || u.name}{u.id === uid && <span className="text-xs text-muted-foreground"> (sen)</span>}</span>
                  {var_ && <EtiketRozeti ad={e.ad} renk={ETIKET_RENKLERI[e.renk].hex} />}
                  <button type="button" className={kucukDugme} onClick={() => {
                    const yeni = grupEtiketiVer(grupEtiketiBuda(e, ids), u.id, !var_);
                    if (!var_ && yeni.uyeler.length >= TASIYAN_EN_COK && !yeni.uyeler.includes(u.id)) return void toast.error('Etiketi en çok 200 kişi taşıyabilir.');
                    void yaz((s) => (s ? grupEtiketiVer(s, u.id, !var_) : undefined), 'Etiket güncellendi.');
                  }}>{var_ ? 'Etiketi Al' : 'Etiketi Ver'}</button>
                </li>
              );
            })}
          </ul>
        </div>
      )}
    </div>
  );
}

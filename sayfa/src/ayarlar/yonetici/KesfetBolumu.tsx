// "Keşfet Başvuruları" and "Keşfette Yayında": communities waiting for the discover list and
// those on it, with the decision, the rejection reason and taking one off.
import { useState } from 'react';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, Modal } from '../../ortak/kit';
import { KisiOzeti } from './KisiOzeti';

export interface KesfetToplulugu {
  id: string;
  name: string;
  purpose: string;
  avatar: string;
  members: string[];
  ownerId: string;
}

export interface KesfetIslemleri {
  karar: (id: string, onay: boolean, sebep: string) => void;
  ziyaret?: (id: string) => void;
  cikar: (id: string) => void;
  profiliAc?: (uid: string, ad: string) => void;
}

function ToplulukKarti({ c, yasakli, islem, children }: { c: KesfetToplulugu; yasakli: Set<string>; islem: KesfetIslemleri; children: React.ReactNode }) {
  const [sahip, setSahip] = useState(false);
  return (
    <li className="rounded-lg bg-background/40 p-3 text-sm">
      <div className="flex items-start gap-3">
        <AvatarResmi src={c.avatar} className="h-10 w-10 rounded-lg" />
        <div className="min-w-0 flex-1">
          <div className="font-medium">{c.name || 'İsimsiz topluluk'}</div>
          <p className="line-clamp-2 text-xs text-muted-foreground">{c.purpose || 'Açıklama girilmemiş.'}</p>
          <div className="text-xs text-muted-foreground">{c.members.length} üye</div>
        </div>
      </div>
      <div className="mt-2 flex flex-wrap gap-1.5">
        <button type="button" className={kucukDugme} aria-expanded={sahip} onClick={() => setSahip(!sahip)}>Sahibi</button>
        {islem.ziyaret && <button type="button" className={kucukDugme} title="Üye olmadan kanallarına göz at" onClick={() => islem.ziyaret!(c.id)}>Ziyaret Et</button>}
        {children}
      </div>
      {sahip && (
        <div className="mt-2">
          {c.ownerId ? <KisiOzeti uid={c.ownerId} yasakli={yasakli.has(c.ownerId)} profiliAc={islem.profiliAc} /> : <p className="text-xs text-muted-foreground">Bu topluluğun sahibi kayıtlı değil.</p>}
        </div>
      )}
    </li>
  );
}

export function KesfetBolumu({ bekleyen, yayinda, yasakli, islem }: { bekleyen: KesfetToplulugu[]; yayinda: KesfetToplulugu[]; yasakli: Set<string>; islem: KesfetIslemleri }) {
  const [reddedilen, setReddedilen] = useState<KesfetToplulugu | null>(null);
  const [sebep, setSebep] = useState('');
  const kapat = () => {
    setReddedilen(null);
    setSebep('');
  };
  return (
    <>
      <section id="yonetim-kesfet" className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Keşfet Başvuruları">
        <h3 className="mb-3 font-semibold">Keşfet Başvuruları</h3>
        {bekleyen.length === 0 ? <p className="text-sm text-muted-foreground">Bekleyen başvuru yok.</p> : (
          <ul className="grid gap-2 md:grid-cols-2">
            {bekleyen.map((c) => (
              <ToplulukKarti key={c.id} c={c} yasakli={yasakli} islem={islem}>
                <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'ml-auto')} onClick={() => setReddedilen(c)}>Reddet</button>
                <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => islem.karar(c.id, true, '')}>Onayla</button>
              </ToplulukKarti>
            ))}
          </ul>
        )}
      </section>
      <section id="yonetim-yayinda" className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Keşfette Yayında">
        <h3 className="mb-3 font-semibold">Keşfette Yayında</h3>
        {yayinda.length === 0 ? <p className="text-sm text-muted-foreground">Keşfette yayında olan topluluk yok.</p> : (
          <ul className="grid gap-2 md:grid-cols-2">
            {yayinda.map((c) => (
              <ToplulukKarti key={c.id} c={c} yasakli={yasakli} islem={islem}>
                <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'ml-auto')} onClick={() => islem.cikar(c.id)}>Keşfetten Çıkar</button>
              </ToplulukKarti>
            ))}
          </ul>
        )}
        <p className="mt-3 text-xs leading-relaxed text-amber-300">
          Buradaki yasak arayüz seviyesinde çalışır. Yasaklı kullanıcının veri yazmasını da engellemek için Firestore ve Realtime Database kurallarında{' '}
          <code className="rounded bg-white/10 px-1">banned_users/{'{uid}'}</code> kaydı olan kullanıcının yazma yetkisi kapatılmalıdır.
        </p>
      </section>
      {reddedilen && (
        <Modal open onClose={kapat} aria-label="Başvuruyu Reddet">
          <div className="w-[min(440px,92vw)] rounded-2xl border border-white/10 bg-popover p-5 text-foreground shadow-2xl">
            <h3 className="text-lg font-semibold">Başvuruyu Reddet</h3>
            <p className="mt-1 text-sm text-muted-foreground">{reddedilen.name || 'Topluluk'}</p>
            <label className="mt-4 block text-sm">
              <span className="text-xs text-muted-foreground">Sebep (başvurana bildirim olarak gider)</span>
              <textarea className="mt-1 w-full rounded-lg border border-white/10 bg-background/60 p-2 text-sm" rows={3}
                placeholder="Örn: Topluluk görseli ve açıklaması yeterince açıklayıcı değil." value={sebep} onChange={(e) => setSebep(e.target.value)} />
            </label>
            <div className="mt-4 flex justify-end gap-2">
              <button type="button" className={kucukDugme} onClick={kapat}>Vazgeç</button>
              <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} onClick={() => { islem.karar(reddedilen.id, false, sebep); kapat(); }}>Reddet ve Bildir</button>
            </div>
          </div>
        </Modal>
      )}
    </>
  );
}

// The sections of the event panel below its header: rules, poll, badge and crew.
import { useState } from 'react';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../../ortak/kit/dugme';
import { oylamaSonuclari, rolAyarla, type SahneEtkinligi } from '../etkinlik';
import { YildizPuan } from '../konser/YildizPuan';
import {
  KURAL_SATIRLARI, ROL_CIPLERI, ROZET_ADI_SINIRI, kimPuanlar, ortalamaMetni, puanlamaDurumu, puanlanacaklar, rolCipi, rozetOzeti,
  type Kisi, type PanelYetkisi,
} from './etkinlikPaneli';

export interface BolumBaglami {
  e: SahneEtkinligi;
  uid: string;
  modMu: boolean;
  yetki: PanelYetkisi;
  mesgul: boolean;
  kisiler: readonly Kisi[];
  yaz(sonraki: SahneEtkinligi, sessiz?: boolean): Promise<boolean>;
}

export function Bolum({ baslik, aciklama, children, ...geri }: { baslik: string; aciklama?: string; children: React.ReactNode; [k: `data-${string}`]: string }) {
  return (
    <section className="space-y-2 border-t border-white/10 pt-3" {...geri}>
      <h3 className={kucukEtiket}>{baslik}</h3>
      {aciklama && <p className="text-xs text-muted-foreground">{aciklama}</p>}
      {children}
    </section>
  );
}

/** A two-way switch; `secili` is the side that is on. */
export function IkiliSecim<T extends string>({ secenekler, secili, sec, kapali, ad }: {
  secenekler: readonly (readonly [T, string])[]; secili: T; sec(d: T): void; kapali?: boolean; ad: string;
}) {
  return (
    <div role="group" aria-label={ad} className="inline-flex rounded-md border border-white/10 p-0.5">
      {secenekler.map(([d, etiket]) => (
        <button key={d} type="button" aria-pressed={secili === d} disabled={kapali} onClick={() => secili !== d && sec(d)}
          className={cn('rounded px-2 py-0.5 text-xs disabled:opacity-50', secili === d ? 'bg-primary/25 text-primary' : 'text-muted-foreground hover:bg-white/5')}>
          {etiket}
        </button>
      ))}
    </div>
  );
}

export function KurallarBolumu({ e, yetki, mesgul, yaz }: BolumBaglami) {
  const n = e.susturulanlar.length;
  return (
    <Bolum baslik="Kurallar" aciklama="Etkinlik sürerken geçerli. Müzisyenler ve ekip bunlardan etkilenmez." data-kurallar="">
      {KURAL_SATIRLARI.map((s) => (
        <div key={s.kural} className="flex items-center justify-between gap-3">
          <div>
            <div className="text-sm">{s.ad}</div>
            <div className="text-xs text-muted-foreground">{s.aciklama}</div>
          </div>
          <IkiliSecim ad={s.ad} secenekler={[['herkes', 'Herkes'], ['ekip', 'Yalnızca Ekip']] as const} secili={e.kurallar[s.kural]}
            kapali={!yetki.yazabilir || mesgul} sec={(d) => void yaz({ ...e, kurallar: { ...e.kurallar, [s.kural]: d } })} />
        </div>
      ))}
      {n > 0 && (
        <div className="flex items-center justify-between text-xs">
          <span>Etkinlikte susturulan: {n} kişi</span>
          {yetki.duzenleyen && (
            <button type="button" className={kucukDugme} disabled={!yetki.yazabilir || mesgul} onClick={() => void yaz({ ...e, susturulanlar: [] })}>
              Hepsini Kaldır
            </button>
          )}
        </div>
      )}
    </Bolum>
  );
}

export function PuanlamaBolumu(b: BolumBaglami & { oySayisi: number | null; sayiliyor: boolean; baslat(): void; bitir(): void }) {
  const { e, yetki, mesgul, kisiler, yaz } = b;
  const o = e.oylama;
  const acik = !!o?.acik;
  const muzisyenVar = puanlanacaklar(e, kisiler).length > 0;
  const sonuclar = oylamaSonuclari(o);
  return (
    <Bolum baslik="Konser Sonu Puanlama" data-puanlama=""
      aciklama="Açınca izleyicilere müzisyenleri 1–5 yıldızla puanlama penceresi çıkar. Her hesap bir kez oy verir, müzisyenler kendine oy veremez.">
      <div className="flex items-center justify-between gap-3">
        <div>
          <div className="text-sm">Kim Puanlar</div>
          <div className="text-xs text-muted-foreground">{kimPuanlar(e)}</div>
        </div>
        <IkiliSecim ad="Kim Puanlar" secenekler={[['herkes', 'Herkes'], ['juri', 'Yalnızca Jüri']] as const} secili={e.kurallar.puanlama}
          kapali={!yetki.yazabilir || acik || mesgul} sec={(d) => void yaz({ ...e, kurallar: { ...e.kurallar, puanlama: d } })} />
      </div>
      {acik ? (
        <div className="flex items-center justify-between gap-2">
          <span className="text-sm text-primary" data-puanlama-durumu="">{puanlamaDurumu(b.oySayisi)}</span>
          {yetki.yazabilir && (
            <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={mesgul || b.sayiliyor} onClick={b.bitir}>
              {b.sayiliyor ? 'Oylar Sayılıyor…' : 'Bitir ve Sonuçları Göster'}
            </button>
          )}
        </div>
      ) : (
        yetki.yazabilir && (
          <div className="space-y-1">
            <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={mesgul || !muzisyenVar}
              title={muzisyenVar ? undefined : 'Odada müzisyen rolünde kimse yok'} onClick={b.baslat}>
              {sonuclar.length ? 'Yeniden Puanlat' : 'Puanlamayı Başlat'}
            </button>
            {!muzisyenVar && <p className="text-xs text-muted-foreground">Puanlanacak müzisyen yok: odadaki birine müzisyen rolü ver.</p>}
          </div>
        )
      )}
      {!acik && sonuclar.length > 0 && (
        <ul className="space-y-1 text-sm" data-puanlama-sonuclari="">
          {sonuclar.map((s) => (
            <li key={s.uid} className="flex items-center justify-between gap-2">
              <span>{s.ad}</span>
              <span className="text-xs">{s.sayi > 0 && <YildizPuan deger={s.ortalama} boyut="h-3.5 w-3.5" />} {ortalamaMetni(s.ortalama, s.sayi)}</span>
            </li>
          ))}
        </ul>
      )}
    </Bolum>
  );
}

export function RozetBolumu({ e, yetki, mesgul, kanalAdi, hesapSayisi, dagit }: BolumBaglami & {
  kanalAdi: string; hesapSayisi: number; dagit(ad: string): void;
}) {
  const [ad, setAd] = useState(kanalAdi.slice(0, ROZET_ADI_SINIRI));
  if (!yetki.yazabilir && !e.rozet) return null;
  return (
    <Bolum baslik="Konser Rozeti" aciklama="Odadaki herkesin profiline bu konserin anısı düşer: tarih, konser ve katıldığı rol." data-rozet="">
      {e.rozet && <p className="text-sm" data-rozet-ozeti="">{rozetOzeti(e.rozet)}</p>}
      {yetki.yazabilir && (
        <div className="flex gap-2">
          <input value={ad} maxLength={ROZET_ADI_SINIRI} placeholder="Konser adı" aria-label="Konser adı" onChange={(v) => setAd(v.target.value)}
            className="min-w-0 flex-1 rounded-md border border-white/10 bg-background/60 px-2 py-1 text-sm" />
          <button type="button" className={kucukDugme} disabled={mesgul || hesapSayisi === 0} onClick={() => dagit(ad)}>
            {e.rozet ? 'Yeniden Dağıt' : 'Rozet Dağıt'} · {hesapSayisi}
          </button>
        </div>
      )}
    </Bolum>
  );
}

export function EkipBolumu({ e, uid, modMu, yetki, mesgul, kisiler, yaz }: BolumBaglami) {
  return (
    <Bolum baslik="Ekip" data-ekip="">
      {!yetki.duzenleyen && <p className="text-xs text-muted-foreground">Rolleri topluluk yöneticisi ya da düzenleyen dağıtır.</p>}
      <ul className="space-y-2">
        {kisiler.map((k) => (
          <li key={k.uid} data-ekip-kisi={k.uid}>
            <div className="text-sm">{k.uid === uid ? `${k.ad} (sen)` : k.ad}</div>
            <div className="mt-1 flex flex-wrap gap-1">
              {ROL_CIPLERI.map((c) => {
                const d = rolCipi(e, k.uid, c.rol, yetki, modMu, mesgul);
                if (!d.gorunur) return null;
                const var_ = e.roller[c.rol].includes(k.uid);
                return (
                  <button key={c.rol} type="button" title={c.aciklama} aria-pressed={var_} disabled={d.kapali}
                    onClick={() => void yaz(rolAyarla(e, k.uid, c.rol, !var_))}
                    className={cn('rounded-full border px-2 py-0.5 text-[11px] disabled:opacity-50',
                      var_ ? 'border-primary/50 bg-primary/20 text-primary' : 'border-white/10 text-muted-foreground hover:bg-white/5')}>
                    {c.etiket}
                  </button>
                );
              })}
            </div>
          </li>
        ))}
      </ul>
    </Bolum>
  );
}

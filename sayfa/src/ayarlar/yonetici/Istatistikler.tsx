// The statistics tabs: this backend's health ("Sistem") and the installation counts the
// gateway keeps ("Studio", "Connect"). Polling goes on through failures.
import { useEffect, useState, type ReactNode } from 'react';
import { useUygulama } from '../../uygulama';
import { cn } from '../../ortak/kit';
import { useKapiSorgusu } from './useKapiSorgusu';
import { cevrimiciSayisi, gunAraliklari, gunToplamlari, boyut, calismaSuresi, nabizYasi, seviye, sunucuBulgulari, sunucuSeviyesi, type Bulgu, type Sekme, type Seviye } from './yonetimModeli';

type N = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any
const RENK: Record<Seviye, string> = { iyi: 'text-emerald-400', dikkat: 'text-amber-400', kotu: 'text-red-400' };
const ZEMIN: Record<Seviye, string> = { iyi: 'bg-emerald-400', dikkat: 'bg-amber-400', kotu: 'bg-red-400' };
const sayi = (v: unknown) => (typeof v === 'number' ? v.toLocaleString('tr-TR') : '—');

function Karo({ ad, deger, alt, kucuk }: { ad: string; deger: ReactNode; alt?: ReactNode; kucuk?: boolean }) {
  return (
    <div className="rounded-xl border border-white/10 bg-card/60 p-3">
      <div className="text-xs uppercase tracking-wide text-muted-foreground">{ad}</div>
      <div className={cn('mt-1 font-semibold tabular-nums', kucuk ? 'text-base' : 'text-2xl')}>{deger}</div>
      {alt && <div className="text-xs text-muted-foreground">{alt}</div>}
    </div>
  );
}

function Gosterge({ ad, v, esik, alt }: { ad: string; v: number | null | undefined; esik: [number, number]; alt?: string }) {
  const s = seviye(v, esik[0], esik[1]);
  return (
    <div className="text-xs">
      <div className="flex justify-between"><span className="text-muted-foreground">{ad}</span><span className="tabular-nums">{v == null ? alt ?? '—' : `%${v}${alt ? ` · ${alt}` : ''}`}</span></div>
      <div className="mt-1 h-1.5 rounded bg-white/10"><div className={cn('h-full rounded', ZEMIN[s])} style={{ width: `${Math.min(100, v ?? 0)}%` }} /></div>
    </div>
  );
}

// With data the message stands above it, else it fills the tab.
function Cerceve({ mesaj, veri, children }: { mesaj: string; veri: unknown; children: () => ReactNode }) {
  if (!veri) return <p className="py-12 text-center text-sm text-muted-foreground" role="status">{mesaj || 'Yükleniyor…'}</p>;
  return (
    <div className="flex flex-col gap-4">
      {mesaj && <p className="rounded-lg border border-amber-400/30 bg-amber-400/10 p-2 text-sm text-amber-300" role="status">{mesaj} Son bilinen durum gösteriliyor.</p>}
      {children()}
    </div>
  );
}

function SunucuKarti({ s, bulgular }: { s: N; bulgular: Bulgu[] }) {
  const k: N = s.kayit ?? {};
  const si: N = k.sistem ?? {};
  const bl: N = si.bellek ?? {};
  const yuzde = (p?: number, t?: number) => (p != null && t ? Math.round((p / t) * 1000) / 10 : null);
  const dk: N = si.disk ?? {};
  const ag: N = si.ag ?? {};
  return (
    <article className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label={s.ad}>
      <div className="flex items-center gap-2">
        <span className={cn('h-2.5 w-2.5 rounded-full', ZEMIN[sunucuSeviyesi(bulgular)])} />
        <span className="font-semibold">{s.ad}</span>
        <span className="text-xs text-muted-foreground">{[k.sehir, k.rol].filter(Boolean).join(' · ')}</span>
        <span className="ml-auto text-xs text-muted-foreground">{nabizYasi(s.yasMs)}{si.calismaSn != null ? ` · ${calismaSuresi(si.calismaSn)}` : ''}</span>
      </div>
      <div className="mt-3 grid grid-cols-2 gap-3 md:grid-cols-3">
        <Gosterge ad="İşlemci" v={si.islemci} esik={[70, 90]} alt={si.cekirdek ? `${si.cekirdek} çekirdek` : undefined} />
        <Gosterge ad="Steal (sağlayıcı)" v={si.steal} esik={[5, 15]} />
        <Gosterge ad="Bellek" v={yuzde(bl.kullanilan, bl.toplam)} esik={[85, 95]} alt={bl.toplam ? `${boyut(bl.kullanilan)} / ${boyut(bl.toplam)}` : undefined} />
        <Gosterge ad="Takas" v={yuzde(bl.takasKullanilan, bl.takasToplam)} esik={[25, 60]} alt={bl.takasToplam ? boyut(bl.takasKullanilan) : 'yok'} />
        <Gosterge ad="Disk" v={dk.toplam ? Math.round((100 - (dk.bos / dk.toplam) * 100) * 10) / 10 : null} esik={[85, 95]} alt={dk.bos != null ? `${dk.bos} GB boş` : undefined} />
        <Gosterge ad="Disk Beklemesi" v={si.iowait} esik={[10, 30]} />
      </div>
      <div className="mt-3 grid grid-cols-2 gap-2 md:grid-cols-4">
        <Karo ad="Gelen" deger={ag.rxMbit ?? '—'} alt={`Mbit · ${sayi(ag.rxPps)} pps`} />
        <Karo ad="Giden" deger={ag.txMbit ?? '—'} alt={`Mbit · ${sayi(ag.txPps)} pps`} />
        <Karo ad="Yük" kucuk deger={Array.isArray(si.yuk) ? si.yuk.map((x: number) => x.toFixed(1)).join(' · ') : '—'} alt="1 · 5 · 15 dk" />
        <Karo ad="Soket" deger={`${si.tcp ?? '—'}/${si.udp ?? '—'}`} alt="TCP / UDP" />
        {k.rtdb && <Karo ad="RTDB" deger={k.rtdb.saglikMs != null ? `${k.rtdb.saglikMs} ms` : 'yanıt yok'} alt={k.rtdb.rol} />}
      </div>
      {Array.isArray(k.servisler) && (
        <div className="mt-3 flex flex-wrap gap-1.5">
          {k.servisler.map((x: N) => (
            <span key={x.ad} className={cn('rounded-full border border-white/10 px-2 py-0.5 text-xs', x.durum === 'failed' ? 'text-red-400' : x.durum === 'active' ? 'text-emerald-400' : 'text-amber-400')}>
              {x.ad} · {x.durum === 'active' ? 'çalışıyor' : x.durum === 'failed' ? 'çöktü' : x.durum}
            </span>
          ))}
        </div>
      )}
      <GecmisGrafigi satirlar={Array.isArray(s.gecmis) ? s.gecmis : []} />
    </article>
  );
}

// CPU and memory on a 100 scale, outgoing traffic on its own; a row every 10 s.
function GecmisGrafigi({ satirlar }: { satirlar: number[][] }) {
  if (satirlar.length < 2) return <p className="mt-3 text-xs text-muted-foreground">Grafik için veri birikiyor…</p>;
  const G = 220, Y = 36;
  const ilk = satirlar[0][0], son = satirlar[satirlar.length - 1][0];
  const x = (t: number) => (son > ilk ? ((t - ilk) / (son - ilk)) * G : 0);
  const enCokGiden = Math.max(...satirlar.map((r) => r[r.length - 1] ?? 0), 0.001);
  const cizgi = (deger: (r: number[]) => number, ust: number) =>
    satirlar.map((r, i) => `${i ? 'L' : 'M'}${x(r[0]).toFixed(1)},${(Y - (Math.min(ust, Math.max(0, deger(r))) / ust) * Y).toFixed(1)}`).join(' ');
  return (
    <div className="mt-3 flex items-end gap-3">
      <svg width={G} height={Y} viewBox={`0 0 ${G} ${Y}`} role="img" aria-label="Son bir saat" className="shrink-0 overflow-visible">
        <path d={cizgi((r) => r[1], 100)} fill="none" stroke="#f5a524" strokeWidth="1.5" />
        <path d={cizgi((r) => r[2], 100)} fill="none" stroke="#3b82f6" strokeWidth="1.5" />
        <path d={cizgi((r) => r[r.length - 1], enCokGiden)} fill="none" stroke="#22c55e" strokeWidth="1.2" strokeDasharray="3 2" />
      </svg>
      <div className="text-[11px] leading-tight text-muted-foreground">
        <div className="text-[#f5a524]">— işlemci</div>
        <div className="text-[#3b82f6]">— bellek</div>
        <div className="text-[#22c55e]">— giden trafik</div>
        <div>son {Math.round((satirlar.length * 10) / 60)} dk</div>
      </div>
    </div>
  );
}

function Yakinlik({ liste }: { liste: N[] }) {
  const sunucular = new Map<string, N[]>();
  for (const y of liste) sunucular.set(String(y.sunucu ?? ''), [...(sunucular.get(String(y.sunucu ?? '')) ?? []), y]);
  return (
    <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Hangi Yerden Hangi Sunucuya Kaç ms">
      <h3 className="font-semibold">Hangi Yerden Hangi Sunucuya Kaç ms</h3>
      <p className="mb-2 text-xs text-muted-foreground">son 24 saat, kullanıcıların ölçümleri · ortanca / %90</p>
      {sunucular.size === 0 ? (
        <p className="text-sm text-muted-foreground">Henüz ölçüm yok. Yeni sürümdeki kullanıcılar sese girdikçe dolacak.</p>
      ) : (
        <div className="grid gap-3 md:grid-cols-2">
          {[...sunucular].map(([ad, yerler]) => (
            <div key={ad}>
              <div className="mb-1 text-sm font-medium">{ad}</div>
              <ul className="text-xs tabular-nums">
                {yerler.slice(0, 15).map((y, i) => (
                  <li key={i} className="flex justify-between gap-2">
                    <span className="truncate">{y.yer}</span>
                    <span><span className={y.p50 > 60 ? 'text-amber-400' : ''}>{y.p50}</span> / {y.p90} ms · {y.adet}</span>
                  </li>
                ))}
              </ul>
            </div>
          ))}
        </div>
      )}
    </section>
  );
}

function Teshisler({ t }: { t: N }) {
  const turler: N[] = Array.isArray(t.turler) ? t.turler : [];
  const bos = !t.oturum && !t.es && turler.length === 0;
  const yuzde = t.es ? Math.round((t.sorunlu / t.es) * 100) : 0;
  return (
    <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Bağlantı Teşhisleri">
      <h3 className="font-semibold">Bağlantı Teşhisleri</h3>
      <p className="mb-2 text-xs text-muted-foreground">son 24 saat, kullanıcıların otomatik teşhisi · kişi çifti başına</p>
      {bos ? (
        <p className="text-sm text-muted-foreground">Henüz teşhis yok. Yeni sürümdeki kullanıcılar sesten çıktıkça dolacak; kapının da güncel olması gerekiyor.</p>
      ) : (
        <>
          <p className="text-sm">
            {sayi(t.oturum)} oturum, {sayi(t.es)} bağlantı; {sayi(t.sorunlu)} tanesinde sorun görüldü (%{yuzde}). UDP {sayi(t.kesinti)} kez durdu (toplam {sayi(t.kesintiSn)} sn), {sayi(t.sicrama)} gecikme sıçraması, aktarıcı {sayi(t.degisim)} kez değişti.
          </p>
          <ul className="mt-2 text-xs">
            {turler.map((x, i) => (
              <li key={i}>
                <b>{x.tur}</b> {x.es} · {Object.entries((x.ses ?? {}) as Record<string, number>).map(([a, n]) => `${a} ${n}`).join(', ')}
              </li>
            ))}
          </ul>
        </>
      )}
    </section>
  );
}

export function SistemSekmesi() {
  const { veri, mesaj } = useKapiSorgusu<N>('Sistem', true);
  return (
    <Cerceve mesaj={mesaj} veri={veri}>
      {() => {
        const sunucular: N[] = Array.isArray(veri?.sunucular) ? veri.sunucular : [];
        const bulgular = sunucular.map((s) => sunucuBulgulari(s));
        const canli = sunucular.filter((s) => s.kayit && s.yasMs != null && s.yasMs <= 35_000);
        const top = (f: (k: N) => number | undefined) => canli.reduce((a, s) => a + (f(s.kayit) ?? 0), 0);
        const oda: N = veri?.odalar ?? {};
        const t: N = oda.toplam ?? {};
        return (
          <>
            <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-6">
              <Karo ad="Sunucular" deger={`${bulgular.filter((b) => sunucuSeviyesi(b) === 'iyi').length}/${sunucular.length}`} alt="sağlıklı" />
              <Karo ad="Seste" deger={sayi(t.kisi)} alt={`${sayi(t.oda)} oda`} />
              <Karo ad="Örgü Bağlantısı" deger={sayi(t.cift)} alt={`${sayi(t.akis)} ses akışı`} />
              <Karo ad="Aktarıcıda" deger={sayi(top((k) => k.aktarici?.kayit))} alt={`${sayi(top((k) => k.aktarici?.akis))} akış`} />
              <Karo ad="SFU / TURN" deger={`${top((k) => k.sfu?.katilimci)} / ${top((k) => k.turn?.tahsis)}`} alt="katılımcı / tahsis" />
              <Karo ad="Toplam Giden" deger={Math.round(top((k) => k.sistem?.ag?.txMbit) * 10) / 10} alt="Mbit/sn" />
            </div>
            <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Dikkat Edilecekler">
              <h3 className="mb-2 font-semibold">Dikkat Edilecekler</h3>
              {bulgular.flat().length === 0 ? <p className="text-sm text-muted-foreground">Her şey yolunda.</p> : (
                <ul className="text-sm">{bulgular.flat().map((b, i) => <li key={i} className={RENK[b.seviye]}><b>{b.sunucu}</b> {b.metin}</li>)}</ul>
              )}
            </section>
            <div className="grid gap-3 xl:grid-cols-2">{sunucular.map((s, i) => <SunucuKarti key={String(s.ad ?? i)} s={s} bulgular={bulgular[i]} />)}</div>
            <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Ses Odaları">
              <h3 className="font-semibold">Ses Odaları</h3>
              <p className="mb-2 text-xs text-muted-foreground">çift = n(n-1)/2 bağlantı · akış = konuşan × (n-1)</p>
              {!oda.odalar?.length ? <p className="text-sm text-muted-foreground">Şu an seste kimse yok.</p> : (
                <table className="w-full text-sm tabular-nums">
                  <thead className="text-left text-xs text-muted-foreground"><tr>{['Oda', 'Kişi', 'Dinleyici', 'UDP', 'SFU', 'Çift', 'Akış'].map((h) => <th key={h}>{h}</th>)}</tr></thead>
                  <tbody>{oda.odalar.map((o: N) => <tr key={o.id}>{[o.id, o.kisi, o.dinleyici, o.udp, o.sfu, o.cift, o.akis].map((x, i) => <td key={i}>{x}</td>)}</tr>)}</tbody>
                </table>
              )}
            </section>
            <Yakinlik liste={Array.isArray(veri?.yakinlik) ? veri.yakinlik : []} />
            <Teshisler t={veri?.teshis ?? {}} />
            <p className="text-xs text-muted-foreground">Her 5 saniyede yenilenir. Dakikalık kayıt sunucuda 60 gün tutulur (sistem-*.jsonl).</p>
          </>
        );
      }}
    </Cerceve>
  );
}

// Account counts straight from the document database, every 5 minutes, and who is online now.
function Hesaplar() {
  const { arka } = useUygulama();
  const [d, setD] = useState<{ toplam: number; g1: number; g7: number; g30: number } | null>(null);
  const [hata, setHata] = useState(false);
  const [cevrimici, setCevrimici] = useState<number | null>(null);
  useEffect(() => {
    let bitti = false;
    const oku = async () => {
      try {
        const users = arka.belgeler.collection('users');
        const toplam = await users.count();
        if (!bitti) setD((o) => ({ g1: 0, g7: 0, g30: 0, ...o, toplam }));
        const gunler = await Promise.all(
          gunAraliklari(Date.now()).map((g) => users.where('createdAt', '>=', g.bas).where('createdAt', '<', g.son).count()),
        );
        if (!bitti) {
          setD({ toplam, ...gunToplamlari(gunler) });
          setHata(false);
        }
      } catch (e) {
        console.error('>>> [studio paneli] hesap sayilari okunamadi:', e);
        if (!bitti) setHata(true);
      }
    };
    void oku();
    const z = setInterval(() => void oku(), 300_000);
    const kapat = arka.db.ref('presence').on(
      'value',
      (a) => setCevrimici(cevrimiciSayisi(a.val())),
      (e) => console.error('>>> [studio paneli] cevrimici durum okunamadi:', e),
    );
    return () => {
      bitti = true;
      clearInterval(z);
      kapat();
    };
  }, [arka]);
  return (
    <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Hesaplar">
      <div className="mb-3 flex items-baseline gap-2">
        <h3 className="font-semibold">Hesaplar</h3>
        <span className={cn('text-xs', hata ? 'text-red-400' : 'text-muted-foreground')}>{hata ? 'Hesap sayıları okunamadı.' : 'Firestore · 5 dakikada bir'}</span>
      </div>
      <div className="grid grid-cols-2 gap-3 md:grid-cols-5">
        <Karo ad="Toplam Kayıt" deger={sayi(d?.toplam)} />
        <Karo ad="Şu An Çevrimiçi" deger={sayi(cevrimici)} alt="hesap" />
        <Karo ad="Bugün" deger={d ? `+${sayi(d.g1)}` : '—'} alt="yeni hesap (UTC gün)" />
        <Karo ad="7 Gün" deger={d ? `+${sayi(d.g7)}` : '—'} />
        <Karo ad="30 Gün" deger={d ? `+${sayi(d.g30)}` : '—'} />
      </div>
    </section>
  );
}

export function IstatistikSekmesi({ sekme }: { sekme: Exclude<Sekme, 'Sistem'> }) {
  const { veri, mesaj } = useKapiSorgusu<N>(sekme, true);
  return (
    <div className="flex flex-col gap-4">
      <IstatistikVerisi sekme={sekme} veri={veri} mesaj={mesaj} />
      {sekme === 'Studio' && <Hesaplar />}
    </div>
  );
}

function IstatistikVerisi({ veri, mesaj }: { sekme: Exclude<Sekme, 'Sistem'>; veri: N | null; mesaj: string }) {
  return (
    <Cerceve mesaj={mesaj} veri={veri}>
      {() => (
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          <Karo ad="Şu An Açık" deger={sayi(veri?.acik)} />
          <Karo ad="Bugün" deger={sayi(veri?.aktif?.g1)} alt="son 24 saatte açılan" />
          <Karo ad="7 Gün" deger={sayi(veri?.aktif?.g7)} alt="haftalık aktif" />
          <Karo ad="30 Gün" deger={sayi(veri?.aktif?.g30)} alt="aylık aktif" />
        </div>
      )}
    </Cerceve>
  );
}

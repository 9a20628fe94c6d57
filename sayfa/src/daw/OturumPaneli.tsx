// The DAW session panel below the track headers: start, people, permissions, visibility, end.
import { useState } from 'react';
import { toast } from 'sonner';
import { Eye, EyeOff, UserMinus, UserPlus } from 'lucide-react';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit';
import { baslatabilirMi, IZIN_ETIKETLERI, VERILEBILEN_IZINLER, yoneticiMi, type OturumIzni } from './oturum';
import type { DawOturumDurumu } from './oturumKancalari';

const ROZET: Record<OturumIzni, string> = { indir: 'İn', iceAktar: 'İ', disaAktar: 'D' };

export function OturumPaneli({ durum, uid }: { durum: DawOturumDurumu; uid: string }) {
  const { oturum, yukleniyor, bilgi, islemler } = durum;
  const [izleyebilsin, setIzleyebilsin] = useState(true);
  const [ekleAcik, setEkleAcik] = useState(false);
  const [izinMenusu, setIzinMenusu] = useState<string | null>(null);
  const yetkililer = bilgi ?? { sahipId: '', yoneticiler: [] };
  const calistir = async (is: Promise<string | null> | undefined) => {
    const hata = await is;
    if (hata) toast.error(hata);
  };
  const kutu = 'flex flex-col gap-2 border-t border-white/10 p-3 text-xs';
  if (yukleniyor) return <div className={cn(kutu, 'text-muted-foreground')}>Oturum durumu okunuyor…</div>;
  if (!oturum?.aktif) {
    const baslatabilir = baslatabilirMi(uid, yetkililer);
    return (
      <section className={kutu} aria-label="DAW oturumu">
        <h3 className="text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">DAW oturumu</h3>
        {baslatabilir ? (
          <>
            <p className="text-muted-foreground">{(oturum ? 'Önceki oturum kapatıldı.' : 'Henüz bir oturum yok.') + ' Başlattığında kimlerin dahil olacağını seçersin.'}</p>
            <label className="flex items-start gap-2">
              <input type="checkbox" className="mt-0.5" checked={izleyebilsin} onChange={(e) => setIzleyebilsin(e.target.checked)} />
              <span>
                Dahil olmayanlar da izleyebilsin
                <span className="block text-muted-foreground">Görürler ama değiştiremezler. Kapatırsan yalnızca dahil ettiklerin görür.</span>
              </span>
            </label>
            <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'justify-center py-1.5')} onClick={() => void calistir(islemler?.baslat(izleyebilsin))}>
              Oturumu başlat
            </button>
          </>
        ) : (
          <p className="text-muted-foreground">
            Henüz bir DAW oturumu yok. Oturumu sunucu sahibi ya da yöneticisi başlatabilir. Bu arada burada kendi başına çalışabilirsin; yaptığın kimseye gitmez.
          </p>
        )}
      </section>
    );
  }
  const yonetici = yoneticiMi(oturum, uid, yetkililer);
  const kisi = (id: string) => bilgi?.uyeler.find((k) => k.uid === id) ?? { uid: id, ad: 'Müzisyen', avatar: '' };
  const eklenebilir = (bilgi?.uyeler ?? []).filter((k) => !oturum.katilimcilar.includes(k.uid));
  const gorunur = oturum.digerleriGorebilir !== false;
  return (
    <section className={kutu} aria-label="DAW oturumu">
      <div className="flex items-center gap-1.5">
        <span className="h-2 w-2 rounded-full bg-emerald-400 shadow-[0_0_6px_rgba(52,211,153,0.8)]" />
        <span className="flex-1 font-semibold">Oturum açık · {oturum.katilimcilar.length} kişi</span>
        {yonetici && (
          <button
            type="button"
            className={cn(kucukDugme, 'h-6 w-6 justify-center px-0')}
            title={gorunur ? 'Dahil olmayanlar izliyor — kapat' : 'Dahil olmayanlar göremiyor — aç'}
            aria-label={gorunur ? 'Dahil olmayanlar izliyor — kapat' : 'Dahil olmayanlar göremiyor — aç'}
            onClick={() => void calistir(islemler?.gorunurlugeAyarla(oturum, !gorunur))}
          >
            {gorunur ? <Eye size={12} /> : <EyeOff size={12} />}
          </button>
        )}
      </div>
      <ul className="flex flex-col gap-1">
        {oturum.katilimcilar.map((id) => {
          const k = kisi(id);
          const onunYonetici = yoneticiMi(oturum, id, yetkililer);
          return (
            <li
              key={id}
              className="relative flex items-center gap-2 rounded-md px-1 py-1 hover:bg-white/5"
              title={yonetici ? 'Sağ tık: izinler' : undefined}
              onContextMenu={(e) => {
                if (!yonetici) return;
                e.preventDefault();
                setIzinMenusu(id);
              }}
            >
              <AvatarResmi src={k.avatar} alt={k.ad} className="h-5 w-5 rounded-full" />
              <span className="min-w-0 flex-1 truncate">{k.ad || 'Müzisyen'}</span>
              {onunYonetici ? (
                <span className="rounded bg-primary/20 px-1 text-[10px] text-primary" title="Oturum yöneticisi — bütün izinler açık">
                  Yönetici
                </span>
              ) : (
                VERILEBILEN_IZINLER.map((izin) => {
                  const acik = (oturum.izinler[id] ?? []).includes(izin);
                  return (
                    <span key={izin} className={cn('rounded px-1 text-[10px]', acik ? 'bg-emerald-500/20 text-emerald-300' : 'bg-white/5 text-muted-foreground')} title={`${IZIN_ETIKETLERI[izin]}: ${acik ? 'açık' : 'kapalı'}`}>
                      {ROZET[izin]}
                    </span>
                  );
                })
              )}
              {yonetici && id !== oturum.baslatanId && (
                <button type="button" className="text-muted-foreground hover:text-red-400" title="Oturumdan çıkar" aria-label="Oturumdan çıkar" onClick={() => void calistir(islemler?.kisiCikar(oturum, id))}>
                  <UserMinus size={12} />
                </button>
              )}
              {izinMenusu === id && (
                <>
                  <div className="fixed inset-0 z-40" onPointerDown={() => setIzinMenusu(null)} />
                  <div role="menu" className="absolute left-4 top-7 z-50 flex w-56 flex-col gap-1 rounded-md border border-white/10 bg-[#1a1d24] p-2 shadow-xl">
                    {onunYonetici ? (
                      <p className="text-muted-foreground">Oturum yöneticisi; bütün izinleri zaten açık.</p>
                    ) : (
                      VERILEBILEN_IZINLER.map((izin) => (
                        <label key={izin} className="flex items-center gap-2">
                          <input type="checkbox" checked={(oturum.izinler[id] ?? []).includes(izin)} onChange={() => void calistir(islemler?.izniDegistir(oturum, id, izin))} />
                          {IZIN_ETIKETLERI[izin]}
                        </label>
                      ))
                    )}
                  </div>
                </>
              )}
            </li>
          );
        })}
      </ul>
      {yonetici && (
        <>
          <button type="button" className={cn(kucukDugme, 'justify-center')} aria-expanded={ekleAcik} onClick={() => setEkleAcik((a) => !a)}>
            <UserPlus size={12} /> Kişi ekle
          </button>
          {ekleAcik && (
            <ul className="flex max-h-40 flex-col gap-0.5 overflow-y-auto rounded-md border border-white/10 bg-black/20 p-1">
              {eklenebilir.length === 0 && <li className="p-1 text-muted-foreground">Topluluktaki herkes zaten oturumda.</li>}
              {eklenebilir.map((k) => (
                <li key={k.uid}>
                  <button type="button" className="flex w-full items-center gap-2 rounded px-1 py-1 text-left hover:bg-white/10" onClick={() => void calistir(islemler?.kisiEkle(oturum, k.uid))}>
                    <AvatarResmi src={k.avatar} alt={k.ad} className="h-5 w-5 rounded-full" />
                    {k.ad}
                  </button>
                </li>
              ))}
            </ul>
          )}
          <p className="text-[11px] leading-snug text-muted-foreground">İzinler iş akışını düzenler, kopyalamayı engellemez: sesi olan kişi onu başka yolla da çıkarabilir.</p>
          <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'justify-center')} onClick={() => void calistir(islemler?.kapat(oturum))}>
            Oturumu kapat
          </button>
        </>
      )}
    </section>
  );
}

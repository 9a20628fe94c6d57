// "Müzisyen Topla": pick friends and start a group conversation (one pick opens the
// direct conversation instead).
import { useMemo, useState } from 'react';
import { toast } from 'sonner';
import { Check, Search } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { SUNUCU_ZAMANI } from '../../arka';
import { cn } from '../../ortak/kit/cn';
import { foldedContains } from '../../ortak/model/metin';
import { useArkadaslar } from '../ArkadasDaveti';
import { useAnaEkran } from '../baglam';
import { DiyalogKutusu } from '../../ortak/kit/DiyalogKutusu';
import { grupAdi, grupKimligi } from './dmListesi';
import { sohbeteGonderildi } from './izleyici';

export default function GrupDiyalogu({ kapat }: { kapat(): void }) {
  const { arka } = useUygulama();
  const { uid, profil, sohbetAc } = useAnaEkran();
  const arkadaslar = useArkadaslar(true);
  const [arama, setArama] = useState('');
  const [secilen, setSecilen] = useState<string[]>([]);
  const [calisiyor, setCalisiyor] = useState(false);
  const liste = useMemo(() => (arkadaslar ?? []).filter((a) => !arama.trim() || foldedContains(a.ad, arama)), [arkadaslar, arama]);

  const baslat = async () => {
    if (secilen.length === 1) {
      sohbetAc(secilen[0]);
      toast.info('Grup için en az iki kişi seç; bu kişiyle sohbetin açıldı.');
      kapat();
      return;
    }
    setCalisiyor(true);
    try {
      const uyeler = [uid, ...secilen].sort();
      const id = grupKimligi(uyeler, Date.now());
      const adlar = secilen.map((s) => arkadaslar?.find((a) => a.id === s)?.ad);
      const ad = grupAdi(adlar, profil?.fullName || profil?.username || 'Sen');
      const ref = arka.belgeler.doc(`groups/${id}`);
      if (!(await ref.get()).exists()) {
        await ref.set({ id, name: ad, memberIds: uyeler, type: 'group', createdAt: new Date().toISOString() });
        await arka.db.ref(`dms/${id}/messages`).push({
          userId: uid, userName: 'Sistem', userAvatar: '', content: `Özel grup oluşturuldu. Katılımcılar: ${ad}`,
          timestamp: SUNUCU_ZAMANI, type: 'text', sistem: true,
        }).tamam;
      }
      void arka.db.ref(`recent_dms/${uid}/${id}`).set(Date.now()).catch(() => undefined);
      sohbeteGonderildi(id);
      sohbetAc(id);
      toast.success('Müzisyen grubu oluşturuldu!');
      kapat();
    } catch (e) {
      toast.error('Grup oluşturulurken bir hata oluştu: ' + ((e as Error)?.message ?? String(e)));
    } finally {
      setCalisiyor(false);
    }
  };

  return (
    <DiyalogKutusu baslik="Müzisyen Topla" kapat={kapat} genislik={480}>
      <div data-grup-diyalogu className="space-y-3">
        <label className="flex items-center gap-2 rounded-md border border-border bg-input/30 px-2">
          <Search size={14} className="text-muted-foreground" />
          <input value={arama} onChange={(e) => setArama(e.target.value)} placeholder="Ad, kullanıcı adı ya da enstrüman ara"
            className="h-9 flex-1 bg-transparent text-sm outline-none" aria-label="Ara" />
        </label>
        {arama.trim() && <p className="text-xs text-muted-foreground">Arama sonucu: {liste.length}</p>}
        <div className="flex max-h-64 flex-wrap gap-2 overflow-y-auto">
          {arkadaslar === null && <p className="text-sm text-muted-foreground">Yükleniyor…</p>}
          {arkadaslar?.length === 0 && <p className="text-sm text-muted-foreground">Henüz arkadaşın yok.</p>}
          {liste.map((a) => {
            const secili = secilen.includes(a.id);
            return (
              <button key={a.id} type="button" aria-pressed={secili}
                onClick={() => setSecilen((l) => (secili ? l.filter((x) => x !== a.id) : [...l, a.id]))}
                className={cn('inline-flex items-center gap-1.5 rounded-full border px-3 py-1.5 text-sm',
                  secili ? 'border-primary bg-primary/15 text-foreground' : 'border-border/70 bg-card/60 text-muted-foreground hover:border-border')}>
                {secili && <Check size={13} />} {a.ad}
              </button>
            );
          })}
        </div>
        <button type="button" disabled={!secilen.length || calisiyor} onClick={() => void baslat()}
          className="w-full rounded-md bg-primary py-2 text-sm font-semibold text-primary-foreground hover:bg-primary/90 disabled:opacity-50">
          Grup Sohbeti Başlat
        </button>
      </div>
    </DiyalogKutusu>
  );
}

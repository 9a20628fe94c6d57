// Development screen: the chat's report dialog over a sample conversation, group pictures
// and the spam effect, without a second person or a community.
import { useState } from 'react';
import { useUygulama } from '../../uygulama';
import { SpamEfekti } from '../../ortak/kit/SpamEfekti';
import { SikayetDiyalogu } from '../SikayetDiyalogu';
import { GrupResmi } from './izleyici';
import { grupAvatari } from './grupAvatari';
import { sikayetHedefi } from './mesaj';

const GRUPLAR = [
  ['gk1prova_a_b_c', 'Ece, Baran & Sen'],
  ['gk2kayit_a_d_e', 'Kayıt Ekibi'],
  ['gk3turne_b_c_f', 'Turne 2027'],
] as const;

export function SohbetDenemesi() {
  const { arka } = useUygulama();
  const [bildir, setBildir] = useState(true);
  const [spam, setSpam] = useState(false);
  const [kilitli, setKilitli] = useState(false);
  const uid = arka.auth.currentUser?.uid ?? null;
  const mesaj = { id: '-OrnekMesaj1', userId: 'tohum-baran', userName: 'Baran Kaya', type: 'text', content: 'Ucuz takipçi için linke tıkla!' };
  return (
    <main className="flex h-screen bg-background text-foreground">
      <aside className="w-64 space-y-1 border-r border-border/60 p-3">
        <p className="px-2 pb-1 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">Direkt Mesajlar</p>
        {GRUPLAR.map(([id, ad]) => (
          <div key={id} data-dm={id} className="flex items-center gap-2 rounded-md px-2 py-1.5 hover:bg-foreground/5">
            <GrupResmi id={id} src={grupAvatari(id)} className="h-8 w-8 rounded-full" />
            <span className="truncate text-sm">{ad}</span>
          </div>
        ))}
      </aside>
      <section className="relative flex min-w-0 flex-1 flex-col">
        <header className="flex h-12 items-center gap-2 border-b border-border/60 px-4 text-sm font-semibold">@ Baran Kaya</header>
        <SpamEfekti isVisible={spam} onComplete={() => setKilitli(false)} />
        <div className="flex-1 space-y-3 p-6 text-sm">
          <p><strong>Baran Kaya</strong> · {mesaj.content}</p>
          <div className="flex gap-2">
            <button type="button" className="rounded-md border px-3 py-1.5" onClick={() => setBildir(true)}>Bildir</button>
            <button type="button" className="rounded-md border px-3 py-1.5" disabled={kilitli}
              onClick={() => {
                setKilitli(true);
                setSpam(true);
                setTimeout(() => setSpam(false), 4000);
              }}>Spam efekti</button>
          </div>
        </div>
      </section>
      {bildir && (
        <SikayetDiyalogu hedef={sikayetHedefi(mesaj, 'dms/ornek')} user={uid ? { uid } : null} userName="Deneme" onKapat={() => setBildir(false)} />
      )}
    </main>
  );
}

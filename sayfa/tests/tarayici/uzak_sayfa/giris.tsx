// Test page: the UI kit, the online state with the offline screen, and an upload with progress.
import { useRef, useState } from 'react';
import { createRoot } from 'react-dom/client';
import './stil.css';
import { Modal, Slider, Switch, Tabs, TabsContent, TabsList, TabsTrigger, AnchoredPopover, cn } from '../../../src/ortak/kit';
import { OfflineScreen, useOnline } from '../../../src/ortak/kit/cevrimici';
import { uploadFile } from '../../../src/ortak/uzak/dosya';
import { varsayilanArka } from '../../../src/arka';
import { uygulamaKur, uygulamaOlustur } from '../../../src/uygulama';

const arka = varsayilanArka();
uygulamaKur(uygulamaOlustur({ arka, kopru: null }));

function Kit() {
  const [modal, setModal] = useState(false);
  const [acik, setAcik] = useState(false);
  const capa = useRef<HTMLButtonElement>(null);
  return (
    <section>
      <Switch aria-label="anahtar" />
      <Slider defaultValue={[30]} aria-label="surgu" />
      <Tabs defaultValue="a">
        <TabsList>
          <TabsTrigger value="a">A</TabsTrigger>
          <TabsTrigger value="b">B</TabsTrigger>
        </TabsList>
        <TabsContent value="a">icerik-a</TabsContent>
        <TabsContent value="b">icerik-b</TabsContent>
      </Tabs>
      <button id="birincil" className={cn('bg-red-500', 'bg-primary', 'p-2')}>birincil</button>
      <button id="modal-ac" onClick={() => setModal(true)}>modal</button>
      <Modal open={modal} onClose={() => setModal(false)}>
        <p>modal-icerik</p>
      </Modal>
      <button id="pop-ac" ref={capa} onClick={() => setAcik(true)} style={{ position: 'fixed', right: 0, top: 10 }}>
        pop
      </button>
      <AnchoredPopover anchor={capa} open={acik} onClose={() => setAcik(false)} align="start">
        <p>pop-icerik</p>
      </AnchoredPopover>
    </section>
  );
}

function Cevrimici() {
  const cevrimici = useOnline();
  return cevrimici ? <p id="cevrimici">cevrimici</p> : <OfflineScreen />;
}

function Yukleme() {
  const [ilerleme, setIlerleme] = useState<number[]>([]);
  const [sonuc, setSonuc] = useState('');
  const yukle = async () => {
    try {
      await arka.auth.createUserWithEmailAndPassword(`y${Date.now()}@ornek.com`, 'uzun-bir-parola-1');
      const veri = new Uint8Array(3 * 1024 * 1024).map((_, i) => i % 251);
      const { url } = await uploadFile(new Blob([veri], { type: 'image/png' }), (y) => setIlerleme((l) => [...l, y]));
      setSonuc(url);
    } catch (e) {
      setSonuc('HATA ' + (e instanceof Error ? e.message : String(e)));
    }
  };
  return (
    <section>
      <button id="yukle" onClick={yukle}>yukle</button>
      <p id="ilerleme">{ilerleme.join(',')}</p>
      <p id="sonuc">{sonuc}</p>
    </section>
  );
}

createRoot(document.getElementById('root')!).render(
  <>
    <Kit />
    <Cevrimici />
    <Yukleme />
  </>,
);

// The DAW's edit bar: files, tracks and instruments, clip commands, undo, zoom, the grid, the
// mixer and closing.
import { Download, FolderOpen, Piano, Plus, Redo2, Save, Scissors, SlidersHorizontal, Trash2, Undo2, Upload, X, ZoomIn, ZoomOut } from 'lucide-react';
import { cn } from '../ortak/kit';
import { acikDugme, dugme, ikonDugme } from './dawDugmeleri';
import { DUGME_ZOOM_TABANI, ZOOM_ADIMI, type Gecmis } from './duzenleyici';
import { IZGARA_BOLUMLERI } from './izgara';
import type { OturumIzni } from './oturum';

export interface DuzenCubuguProps {
  salt: boolean;
  masaustu: boolean;
  seciliVar: boolean;
  gecmis: Gecmis;
  izgara: number;
  mikserAcik: boolean;
  hak(izin: OturumIzni): boolean;
  calistir(id: string): void;
  sesInput: { current: HTMLInputElement | null };
  projeInput: { current: HTMLInputElement | null };
  kaydet(): void;
  disaAktar(): void;
  zoomla(carpan: number, alt: number): void;
  setIzgara(n: number): void;
  mikseriDegistir(): void;
  onKapat?: () => void;
  kapat(): Promise<void>;
}

export function DuzenCubugu(props: DuzenCubuguProps) {
  const { salt, masaustu, seciliVar, gecmis, izgara, mikserAcik, hak, calistir, sesInput, projeInput, kaydet, disaAktar, zoomla, setIzgara, mikseriDegistir, onKapat, kapat } = props;
  return (
    <div className="flex flex-wrap items-center gap-1.5 border-b border-white/10 bg-[#121419] px-3 py-1.5">
      <button type="button" className={dugme} title={hak('iceAktar') ? 'Ses dosyası ekle (Ctrl+O)' : 'İçe aktarma izni verilmemiş'} disabled={!hak('iceAktar') || salt} onClick={() => sesInput.current?.click()}>
        <Upload size={13} /> Ses ekle
      </button>
      <button type="button" className={dugme} title={hak('indir') ? 'Projeyi .quvana olarak indir (Ctrl+S)' : 'Bu oturumda indirme iznin yok'} disabled={!hak('indir')} onClick={kaydet}>
        <Save size={13} /> Kaydet
      </button>
      <button type="button" className={dugme} title={hak('iceAktar') ? 'Proje dosyası aç (.quvana)' : 'İçe aktarma izni verilmemiş'} disabled={!hak('iceAktar') || salt} onClick={() => projeInput.current?.click()}>
        <FolderOpen size={13} /> Aç
      </button>
      <button type="button" className={dugme} title={hak('disaAktar') ? 'Sesi WAV olarak dışa aktar — miks ya da kanal kanal (Ctrl+E)' : 'Dışa aktarma izni verilmemiş'} disabled={!hak('disaAktar')} onClick={disaAktar}>
        <Download size={13} /> Dışa aktar
      </button>
      <div className="mx-1 h-5 w-px bg-white/10" />
      <button type="button" className={dugme} title="Yeni iz (Ctrl+T)" disabled={salt} onClick={() => calistir('iz.ekle')}>
        <Plus size={13} /> Kanal
      </button>
      {masaustu && (
        <button type="button" className={dugme} title="VST çalgı kanalı ekle: MIDI klavyeyle çal, notaları kaydet ve düzenle" disabled={salt} onClick={() => calistir('iz.calgi')}>
          <Piano size={13} /> Çalgı
        </button>
      )}
      <button type="button" className={dugme} title="İmleçten böl (S)" disabled={!seciliVar || salt} onClick={() => calistir("klip.bol")}>
        <Scissors size={13} /> Böl
      </button>
      <button type="button" className={dugme} title="Sil (Delete)" disabled={!seciliVar || salt} onClick={() => calistir("klip.sil")}>
        <Trash2 size={13} /> Sil
      </button>
      <div className="mx-1 h-5 w-px bg-white/10" />
      <button type="button" className={ikonDugme} title="Geri al (Ctrl+Z)" aria-label="Geri al (Ctrl+Z)" disabled={!gecmis.geri.length} onClick={() => calistir('duzen.geri')}>
        <Undo2 size={14} />
      </button>
      <button type="button" className={ikonDugme} title="İleri al (Ctrl+Shift+Z)" aria-label="İleri al (Ctrl+Shift+Z)" disabled={!gecmis.ileri.length} onClick={() => calistir('duzen.ileri')}>
        <Redo2 size={14} />
      </button>
      <button type="button" className={ikonDugme} title="Uzaklaştır" aria-label="Uzaklaştır" onClick={() => zoomla(1 / ZOOM_ADIMI, DUGME_ZOOM_TABANI)}>
        <ZoomOut size={14} />
      </button>
      <button type="button" className={ikonDugme} title="Yakınlaştır" aria-label="Yakınlaştır" onClick={() => zoomla(ZOOM_ADIMI, DUGME_ZOOM_TABANI)}>
        <ZoomIn size={14} />
      </button>
      <select value={izgara} onChange={(e) => setIzgara(Number(e.target.value))} title="Izgaraya hizalama" aria-label="Izgaraya hizalama" className="h-8 rounded-md border border-white/10 bg-[#1a1d24] px-2 text-xs">
        {IZGARA_BOLUMLERI.map((b) => (
          <option key={b} value={b}>
            {b === 0 ? 'Izgara kapalı' : b === 1 ? 'Ölçü' : `1/${b}`}
          </option>
        ))}
      </select>
      <div className="flex-1" />
      <button type="button" className={cn(dugme, mikserAcik && acikDugme)} title={mikserAcik ? 'Mikseri kapat' : 'Mikseri aç (kanal seviyeleri ve ölçerler)'} onClick={mikseriDegistir}>
        <SlidersHorizontal size={13} /> Mikser
      </button>
      {onKapat && (
        <button type="button" className={dugme} onClick={() => void kapat()}>
          <X size={13} /> Kapat
        </button>
      )}
    </div>
  );
}

// The profile's tracks ("Projelerim"): up to ten MP3 files visitors can play.
import { useRef, useState } from 'react';
import { toast } from 'sonner';
import { Loader2, Music, Plus, Trash2 } from 'lucide-react';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { uploadFile } from '../ortak/uzak/dosya';
import { PARCA_SINIRI, parcaHatasi, parcaKaydi, sesSuresi, type Parca } from '../ana/sesKartviziti';

export interface ParcaListesiProps {
  drafts: Parca[];
  listeYukleniyor?: boolean;
  onAdd(p: Parca): Promise<void>;
  onRemove(id: string): void;
}

export function ParcaListesi({ drafts, listeYukleniyor = false, onAdd, onRemove }: ParcaListesiProps) {
  const [yukleniyor, setYukleniyor] = useState(false);
  const [yuzde, setYuzde] = useState(0);
  const secici = useRef<HTMLInputElement>(null);
  const dolu = drafts.length >= PARCA_SINIRI;

  const ekle = async (f: File | undefined) => {
    if (!f) return;
    const h = parcaHatasi(drafts.length, f);
    if (h) {
      if (secici.current) secici.current.value = '';
      return void toast.error(h[0], { description: h[1] });
    }
    setYukleniyor(true);
    setYuzde(0);
    try {
      const sure = await sesSuresi(f);
      const { url } = await uploadFile(f, (p) => setYuzde(Math.floor(p)));
      await onAdd(parcaKaydi(f.name, sure, url, Date.now()));
      toast.success('Parça profiline eklendi.');
    } catch (e) {
      console.warn('>>> [taslak] yuklenemedi:', e);
      toast.error('Dosya yüklenemedi: ' + (e instanceof Error ? e.message : String(e)));
    } finally {
      setYukleniyor(false);
      setYuzde(0);
      if (secici.current) secici.current.value = '';
    }
  };

  return (
    <div data-parca-listesi="" className="space-y-3">
      <input ref={secici} type="file" accept="audio/mpeg,.mp3" hidden data-parca-dosya="" onChange={(e) => void ekle(e.target.files?.[0])} />
      <button type="button" disabled={dolu || yukleniyor} onClick={() => secici.current?.click()}
        className="flex w-full items-center justify-center gap-2 rounded-lg border border-dashed border-border py-3 text-sm text-muted-foreground hover:border-primary hover:text-foreground disabled:opacity-50">
        {yukleniyor ? <Loader2 size={15} className="animate-spin" /> : <Plus size={15} />}
        {yukleniyor ? `Yükleniyor… %${yuzde}` : dolu ? 'Sınıra ulaştın (10/10)' : 'MP3 dosyası ekle'}
      </button>
      <p className="text-xs text-muted-foreground">
        Bitirdiğin parçaları buraya ekle; profiline bakanlar dinleyebilir. Yalnızca MP3, parça başına en fazla 10 MB, toplam 10 parça.
        {drafts.length > 0 && ` Şu an ${drafts.length}/10.`}
      </p>
      {listeYukleniyor ? (
        <div className="flex min-h-[120px] items-center justify-center gap-2 text-sm text-muted-foreground">
          <Loader2 size={15} className="animate-spin" />Parçaların yükleniyor
        </div>
      ) : drafts.length === 0 ? (
        <div className="flex flex-col items-center gap-2 py-6 text-sm text-muted-foreground">
          <Music size={36} className="opacity-40" />Henüz parça eklemedin.
        </div>
      ) : (
        <div className="space-y-2">
          {drafts.map((p) => (
            <div key={p.id} data-parca={p.id} className="rounded-lg border border-border bg-background/40 p-3">
              <div className="mb-2 flex items-center gap-2">
                <div className="min-w-0 flex-1">
                  <p className="truncate text-sm font-medium">{p.title}</p>
                  <p className="text-xs text-muted-foreground">{p.date}</p>
                </div>
                <button type="button" title="Kaldır" onClick={() => onRemove(p.id)}
                  className="rounded-md p-1.5 text-muted-foreground hover:bg-destructive/15 hover:text-destructive"><Trash2 size={14} /></button>
              </div>
              <KucukOynatici url={p.url} sureMetni={p.duration} kucuk />
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

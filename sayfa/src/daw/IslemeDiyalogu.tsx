// The dialog before a track is processed through its chain.
import { cn, kucukDugme, kucukDugmeBirincil, Modal } from '../ortak/kit';
import type { IslemeMetni } from './panelMetinleri';

export function IslemeDiyalogu({ metin, onIsle, onVazgec }: { metin: IslemeMetni; onIsle: () => void; onVazgec: () => void }) {
  return (
    <Modal open onClose={onVazgec} aria-label={metin.baslik} className="w-[500px] max-w-[calc(100vw-24px)] rounded-xl border border-white/10 bg-card p-5 text-sm shadow-2xl">
      <h2 className="mb-2 text-base font-semibold">{metin.baslik}</h2>
      <p className="mb-3 leading-relaxed text-muted-foreground">{metin.metin}</p>
      <ul className="mb-3 flex flex-col gap-1 leading-relaxed">
        <li>
          {metin.islenmis.degisecek ? (
            <>
              · Bu kanalın önceki işlenmiş hâli <b>değiştirilecek</b> — ikinci bir kanal açılmıyor.
            </>
          ) : (
            metin.islenmis.metin
          )}
        </li>
        {metin.maddeler.map((m) => (
          <li key={m}>{m}</li>
        ))}
      </ul>
      {metin.uyari && <p className="mb-3 rounded-md bg-amber-400/10 px-3 py-2 text-amber-200">{metin.uyari}</p>}
      <div className="flex justify-end gap-2">
        <button type="button" className={kucukDugme} onClick={onVazgec}>
          Vazgeç
        </button>
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={onIsle}>
          {metin.dugme}
        </button>
      </div>
    </Modal>
  );
}

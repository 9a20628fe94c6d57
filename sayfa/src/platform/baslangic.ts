// Work done once at module load, before the first render.

export interface DomOlayi {
  islem: string;
  zaman: number;
  ebeveyn: string;
  hedef: string;
  gercekEbeveyn: string;
  arayuzKutuphanesi: boolean;
  yigin: string;
}

const OLAY_SINIRI = 50;

export function dugumTarifi(n: Node | null | undefined): string {
  if (!n) return '(yok)';
  if (n.nodeType === 3) return 'metin("' + (n.textContent ?? '').slice(0, 40) + '")';
  if (n.nodeType !== 1) return 'dugumTuru(' + n.nodeType + ')';
  const e = n as Element;
  const id = e.id ? '#' + e.id : '';
  const siniflar = Array.from(e.classList ?? []).slice(0, 3);
  return e.tagName.toLowerCase() + id + siniflar.map((s) => '.' + s).join('');
}

// Keeps the first 25 and the newest 25 events.
export function olayEkle(liste: DomOlayi[], olay: DomOlayi): void {
  liste.push(olay);
  if (liste.length > OLAY_SINIRI) liste.splice(25, liste.length - OLAY_SINIRI);
}

function arayuzKutuphanesindenMi(n: Node | null): boolean {
  if (!n || n.nodeType !== 1) return false;
  const e = n as Element;
  return e.closest?.('[data-radix-popper-content-wrapper],[data-radix-portal],[data-state]') != null;
}

let agacKorumasiKurulu = false;

// Wraps insertBefore/removeChild so a node moved by something else (extensions,
// translation tools) no longer crashes the UI library's commit.
export function agacKorumasiKur(): void {
  if (agacKorumasiKurulu || typeof Node === 'undefined') return;
  agacKorumasiKurulu = true;
  const g = globalThis as unknown as { __quvanaDomOlaylari?: DomOlayi[] };
  const liste: DomOlayi[] = (g.__quvanaDomOlaylari ??= []);
  let kaydedilen = 0;
  const kaydet = (islem: string, ebeveyn: Node, hedef: Node) => {
    const olay: DomOlayi = {
      islem,
      zaman: Date.now(),
      ebeveyn: dugumTarifi(ebeveyn),
      hedef: dugumTarifi(hedef),
      gercekEbeveyn: dugumTarifi(hedef.parentNode),
      arayuzKutuphanesi: arayuzKutuphanesindenMi(hedef),
      yigin: new Error().stack ?? '',
    };
    olayEkle(liste, olay);
    if (kaydedilen++ < 5) console.error('>>> [dom] ' + islem, olay);
  };
  const ekle = Node.prototype.insertBefore;
  const cikar = Node.prototype.removeChild;
  Node.prototype.insertBefore = function <T extends Node>(this: Node, yeni: T, ref: Node | null): T {
    if (ref && ref.parentNode !== this) {
      kaydet('insertBefore', this, ref);
      return ekle.call(this, yeni, null) as T;
    }
    return ekle.call(this, yeni, ref) as T;
  };
  Node.prototype.removeChild = function <T extends Node>(this: Node, cocuk: T): T {
    if (cocuk.parentNode !== this) {
      kaydet('removeChild', this, cocuk);
      try {
        cocuk.parentNode?.removeChild(cocuk);
      } catch {
        // already gone
      }
      return cocuk;
    }
    return cikar.call(this, cocuk) as T;
  };
}

const ACIK_KATMAN =
  '[data-radix-popper-content-wrapper],[role="dialog"][data-state="open"],[role="menu"][data-state="open"],' +
  '[role="alertdialog"][data-state="open"],[data-slot="dialog-content"],[data-radix-focus-guard]';

// A dialog library that dies mid-close can leave pointer-events:none on the body.
export function takiliImlecOnar(): void {
  if (typeof document === 'undefined' || !document.body || typeof MutationObserver === 'undefined') return;
  let zaman: ReturnType<typeof setTimeout> | undefined;
  const bak = () => {
    const govde = document.body;
    if (govde.style.pointerEvents === 'none' && !document.querySelector(ACIK_KATMAN)) {
      govde.style.removeProperty('pointer-events');
      console.warn('>>> [tiklama] govdedeki kalinti kilit kaldirildi (acik katman yok)');
    }
  };
  const planla = () => {
    if (zaman !== undefined) clearTimeout(zaman);
    zaman = setTimeout(bak, 400);
  };
  new MutationObserver(planla).observe(document.body, { attributes: true, attributeFilter: ['style'] });
  planla();
}

const METIN_GIRDILERI = new Set(['text', 'search', 'email', 'url', 'tel', 'password', 'number', '']);

export function duzenlenebilirMi(hedef: EventTarget | null): boolean {
  if (!hedef || (hedef as Node).nodeType !== 1) return false;
  const e = hedef as HTMLElement;
  if (e.tagName === 'TEXTAREA' || e.isContentEditable) return true;
  if (e.tagName === 'INPUT') return METIN_GIRDILERI.has((e.getAttribute('type') ?? '').toLowerCase());
  return false;
}

export function sagTikPolitikasiKur(): void {
  if (typeof document === 'undefined') return;
  document.addEventListener('contextmenu', (olay) => {
    if (olay.defaultPrevented || duzenlenebilirMi(olay.target)) return;
    const secim = window.getSelection?.();
    if (secim && secim.toString().length > 0) return;
    olay.preventDefault();
  });
}

// Phones and tablets in landscape: go full screen on touch, unless the user left it by hand.
export function yatayTamEkranKur(): void {
  if (typeof window === 'undefined' || !window.matchMedia?.('(pointer: coarse)').matches) return;
  if (!document.fullscreenEnabled) return;
  const yatay = window.matchMedia('(orientation: landscape)');
  let bizAcik = false;
  let elleCikti = false;
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && bizAcik) {
      bizAcik = false;
      if (yatay.matches) elleCikti = true;
    }
  });
  window.addEventListener('pointerup', (olay) => {
    if (olay.pointerType === 'mouse' || !yatay.matches || document.fullscreenElement || elleCikti) return;
    document.documentElement
      .requestFullscreen({ navigationUI: 'hide' })
      .then(() => {
        bizAcik = true;
      })
      .catch(() => undefined);
  });
  yatay.addEventListener('change', () => {
    if (yatay.matches) return;
    elleCikti = false;
    if (bizAcik && document.fullscreenElement) {
      bizAcik = false;
      void document.exitFullscreen().catch(() => undefined);
    }
  });
}

export interface HafifKipGirdisi {
  cizici: string;
  yazilimla: boolean;
  islemci: number;
  bellekGb: number;
  acik: boolean;
}

export function basarimSatiri(g: HafifKipGirdisi): string {
  return (
    '>>> [basarim] cizici: ' +
    (g.cizici || '(bilinmiyor)') +
    ' | yazilim cizim: ' +
    (g.yazilimla ? 'EVET' : 'hayir') +
    ' | cekirdek: ' +
    g.islemci +
    ' | bellek: ' +
    g.bellekGb +
    ' GB | hafif kip: ' +
    (g.acik ? 'ACIK' : 'kapali')
  );
}

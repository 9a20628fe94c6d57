// The area and message of a console line: ">>> [tag] message".

const ETIKETLI = /^(?:>>>)?\s*\[([A-Za-z0-9 _-]{1,32})\]\s*/;
const GECERLI_ALAN = /^[a-z0-9][a-z0-9-]{0,31}$/;
// The backend client library marks its own lines with "@<name>/<module>".
const KUTUPHANE = /@(arka)\/([a-z][a-z0-9-]*)/;

export interface AlanMesaj {
  alan: string;
  mesaj: string;
}

export function alanVeMesaj(satir: string): AlanMesaj {
  const s = satir.replace(/^\s+/, '');
  const e = ETIKETLI.exec(s);
  if (e) {
    const alan = e[1].toLowerCase().trim().replace(/[ _]+/g, '-');
    if (GECERLI_ALAN.test(alan)) return { alan, mesaj: s.slice(e[0].length) };
  }
  const k = KUTUPHANE.exec(s);
  if (k) return { alan: `${k[1]}-${k[2]}`.slice(0, 32), mesaj: s };
  return { alan: 'genel', mesaj: s.replace(/^>>>\s*/, '') };
}

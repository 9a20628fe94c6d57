// Console arguments as one line of text, bounded in size.

export const EN_UZUN_MESAJ = 8000;
const EN_UZUN_JSON_METNI = 2000;
const EN_FAZLA_DIZI = 50;

export function kes(metin: string, sinir: number): string {
  return metin.length > sinir ? metin.slice(0, sinir) + '…' : metin;
}

function tipliDiziMi(x: unknown): x is ArrayBufferView & { length: number } {
  return ArrayBuffer.isView(x) && !(x instanceof DataView);
}

function hataMi(x: unknown): x is Error {
  return x instanceof Error || (typeof x === 'object' && x !== null && 'name' in x && 'message' in x && 'stack' in x);
}

function jsonMetni(deger: unknown): string {
  const gorulen = new WeakSet<object>();
  try {
    const metin = JSON.stringify(deger, (_k, v: unknown) => {
      if (tipliDiziMi(v)) return `[ikili ${v.length}]`;
      if (typeof v === 'string') return kes(v, EN_UZUN_JSON_METNI);
      if (typeof v === 'object' && v !== null) {
        if (gorulen.has(v)) return '[dongu]';
        gorulen.add(v);
        if (Array.isArray(v) && v.length > EN_FAZLA_DIZI) {
          return [...v.slice(0, EN_FAZLA_DIZI), `…+${v.length - EN_FAZLA_DIZI}`];
        }
      }
      return v;
    });
    if (metin === undefined) return String(deger);
    return kes(metin, EN_UZUN_MESAJ);
  } catch {
    return String(deger);
  }
}

export function argumanMetni(a: unknown): string {
  if (typeof a === 'string') return kes(a, EN_UZUN_MESAJ);
  if (hataMi(a)) return `${a.name}: ${a.message}`;
  if (tipliDiziMi(a)) return `[${a.constructor.name} ${a.length}]`;
  return jsonMetni(a);
}

export function argumanlariBirlestir(argumanlar: unknown[]): string {
  return argumanlar.map(argumanMetni).join(' ');
}

// Display names from other people: no control characters, no angle brackets, at most 24
// characters, and the fallback when nothing is left.
export const AD_SINIRI = 24;

export function adDuzelt(metin: unknown, yedek: string): string {
  if (typeof metin !== 'string') return yedek;
  // eslint-disable-next-line no-control-regex
  const temiz = [...metin.replace(/[\u0000-\u001f\u007f<>]/g, '').trim()].slice(0, AD_SINIRI).join('');
  return temiz || yedek;
}

// Download names and the download itself. The file-name rule is the one the page's download
// helper applies to every saved file.
const OZEL = /[\\/:*?"<>|]/g;

export function adTemizle(ad: string, sinir: number, bosken: string): string {
  const temiz = ad
    .replace(OZEL, '-')
    .replace(/\s+/g, '-')
    .replace(/-+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, sinir);
  return temiz || bosken;
}

// The name a download is saved under: the stem cleaned once more, then the extension.
export function kayitAdi(ad: string, uzanti: string): string {
  const kok = ad.toLowerCase().endsWith(uzanti) ? ad.slice(0, ad.length - uzanti.length) : ad;
  return adTemizle(kok, 80, 'quvana') + uzanti;
}

export function dosyaIndir(veri: BlobPart, ad: string, uzanti: string, tur: string): string {
  const dosyaAdi = kayitAdi(ad, uzanti);
  const adres = URL.createObjectURL(new Blob([veri], { type: tur }));
  const a = document.createElement('a');
  a.href = adres;
  a.download = dosyaAdi;
  a.rel = 'noopener';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(adres), 10_000);
  return dosyaAdi;
}

// The site's one inline style sheet and one inline script, the same on every page.

export const STIL = `
:root{--zemin:#0b0a09;--yuzey:#121110;--yuzey-2:#181715;--cizgi:#26241f;--cizgi-2:#34312a;--metin:#f4f2ee;--soluk:#b1aca3;--silik:#7d786f;--vurgu:#fbb315;--ipucu:#22c55e;--dikkat:#f97316;--not:#3b82f6;--durust:#a855f7;--renk:var(--vurgu);color-scheme:dark}
*{box-sizing:border-box}
html{scroll-behavior:smooth;scroll-padding-top:88px}
body{margin:0;background:var(--zemin);color:var(--metin);font:16px/1.7 system-ui,-apple-system,"Segoe UI","Noto Sans","DejaVu Sans",sans-serif}
a{color:inherit}
a:focus-visible,button:focus-visible,input:focus-visible,summary:focus-visible{outline:2px solid var(--vurgu);outline-offset:2px}
.ust{position:sticky;top:0;z-index:10;height:64px;display:flex;align-items:center;gap:14px;padding:0 24px;background:rgba(11,10,9,.92);backdrop-filter:blur(8px);border-bottom:1px solid var(--cizgi)}
.logo{display:flex;align-items:center;gap:8px;font-weight:800;text-decoration:none;letter-spacing:.01em}
.logo svg{width:26px;height:26px;color:var(--vurgu)}
.ayrac{width:1px;height:22px;background:var(--cizgi-2)}
.koleksiyon{color:var(--soluk);text-decoration:none;font-weight:600}
.bosluk{flex:1}
.ac{color:var(--soluk);text-decoration:none;font-size:15px}
.hap{background:var(--vurgu);color:#1a1204;text-decoration:none;font-weight:700;padding:7px 16px;border-radius:999px;font-size:15px}
.ilerleme{position:absolute;left:0;bottom:-1px;height:2px;width:0;background:var(--renk)}
.govde{display:grid;grid-template-columns:250px minmax(0,1fr) 220px;gap:48px;max-width:1320px;margin:0 auto;padding:40px 24px 64px}
.sol,.sag{position:sticky;top:96px;align-self:start;max-height:calc(100vh - 112px);overflow:auto;font-size:14px}
.sol a,.sag a{display:block;text-decoration:none;color:var(--soluk);padding:4px 10px;border-radius:8px}
.sol a:hover,.sag a:hover{color:var(--metin);background:var(--yuzey-2)}
.sol a[aria-current=page]{color:var(--metin);background:var(--yuzey-2);box-shadow:inset 2px 0 0 var(--renk)}
.sol h3,.sag h3{font-size:12px;text-transform:uppercase;letter-spacing:.08em;color:var(--silik);margin:18px 10px 6px}
.sag a.etkin{color:var(--metin);box-shadow:inset 2px 0 0 var(--renk)}
.katlanir{display:none;margin-bottom:24px;border:1px solid var(--cizgi);border-radius:12px;background:var(--yuzey)}
.katlanir summary{cursor:pointer;padding:10px 14px;font-weight:600}
.katlanir a{display:block;padding:4px 14px;color:var(--soluk);text-decoration:none}
.iz{font-size:14px;color:var(--silik)}.iz a{color:var(--soluk);text-decoration:none}
.baslik-blok{margin:12px 0 32px}
.ikon{display:inline-flex;width:48px;height:48px;border-radius:14px;align-items:center;justify-content:center;color:var(--renk);background:color-mix(in srgb,var(--renk) 14%,transparent)}
.ikon svg{width:26px;height:26px}
.soru-satiri{color:var(--soluk);font-style:italic;margin:12px 0 0}
h1{font-size:40px;line-height:1.2;margin:6px 0 12px}
h2{font-size:26px;line-height:1.3;margin:48px 0 12px}
h2 .capa{margin-left:8px;color:var(--silik);text-decoration:none;opacity:0}h2:hover .capa,h2 .capa:focus{opacity:1}
.kunye{color:var(--silik);font-size:14px}
.kutu{border:1px solid var(--cizgi);border-left:3px solid var(--not);background:var(--yuzey);border-radius:10px;padding:12px 16px;margin:16px 0}
.kutu.ipucu{border-left-color:var(--ipucu)}.kutu.uyari{border-left-color:var(--dikkat)}
.kiyas{display:grid;grid-template-columns:repeat(auto-fit,minmax(200px,1fr));gap:12px}
.kart{border:1px solid var(--cizgi);background:var(--yuzey);border-radius:14px;padding:16px 18px}
.kart h3,.kart h4{margin:0 0 6px}
.soru-karti,.hata-karti{border:1px solid var(--cizgi);background:var(--yuzey);border-radius:14px;padding:16px 18px;margin:14px 0}
.soru-karti h3,.hata-karti h3{margin:0 0 8px;font-size:18px}
.hata-karti .nerede{color:var(--silik);font-size:14px}
.ilgili{display:grid;grid-template-columns:repeat(3,1fr);gap:12px}
.ilgili a,.konu-karti{display:block;text-decoration:none;border:1px solid var(--cizgi);background:var(--yuzey);border-radius:14px;padding:16px;border-top:3px solid var(--renk)}
.gezinti{display:flex;justify-content:space-between;gap:12px;margin:40px 0}
.gezinti a{flex:1;border:1px solid var(--cizgi);border-radius:12px;padding:12px 16px;text-decoration:none}
.gezinti a.sonraki{text-align:right}
.gezinti small{display:block;color:var(--silik)}
.cagri{border:1px solid var(--cizgi-2);background:var(--yuzey-2);border-radius:18px;padding:28px;text-align:center;margin:48px 0 0}
.dugmeler{display:flex;gap:12px;justify-content:center;flex-wrap:wrap}
.dugme{border:1px solid var(--cizgi-2);border-radius:999px;padding:10px 20px;text-decoration:none;font-weight:600}
.dugme.ana{background:var(--vurgu);color:#1a1204;border-color:var(--vurgu)}
.alt{border-top:1px solid var(--cizgi);padding:32px 24px;color:var(--silik);font-size:14px;text-align:center}
.alt ul{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:6px 18px;justify-content:center}
.alt a{text-decoration:none;color:var(--soluk)}.alt [aria-current=page]{color:var(--metin)}
.tek{max-width:1000px;margin:0 auto;padding:40px 24px 64px}
.kahraman{text-align:center;padding:24px 0 8px}
.arama{display:block;max-width:560px;margin:24px auto 8px}
.arama span{display:block;font-size:14px;color:var(--soluk);margin-bottom:6px}
.arama input{width:100%;padding:12px 16px;border-radius:12px;border:1px solid var(--cizgi-2);background:var(--yuzey);color:var(--metin);font:inherit}
.sonuc-yok{text-align:center;color:var(--soluk)}
.kartlar{display:grid;grid-template-columns:repeat(auto-fill,minmax(260px,1fr));gap:14px}
.konu-karti p{color:var(--soluk);margin:6px 0}
.konu-karti .alt-satir{display:flex;justify-content:space-between;color:var(--silik);font-size:14px}
.ilk-adim{position:relative}.ilk-adim b.sira{position:absolute;right:16px;top:12px;color:var(--silik)}
.rozet{color:var(--vurgu);font-weight:700;font-size:14px;letter-spacing:.04em}
.blok{border:1px solid var(--cizgi);background:var(--yuzey);border-radius:16px;padding:20px;margin:16px 0}
.blok>h2:first-child{margin-top:0}
.blok img{max-width:100%;height:auto;border-radius:10px}
[hidden]{display:none!important}
@media (max-width:1180px){.govde{grid-template-columns:240px minmax(0,1fr);gap:40px}.sag{display:none}}
@media (max-width:880px){.govde{grid-template-columns:minmax(0,1fr)}.sol{display:none}.katlanir{display:block}.ilgili{grid-template-columns:1fr}}
@media (max-width:559px){.ayrac,.koleksiyon,.ac{display:none}h1{font-size:32px}}
@media (prefers-reduced-motion:reduce){html{scroll-behavior:auto}*{transition:none!important}}
`;

// Search with Turkish folding, the reading-progress bar and the "Bu sayfada" highlight.
export const BETIK = `(function(){
var d=document;d.documentElement.classList.add('js');
function bicim(s){return s.toLocaleLowerCase('tr').normalize('NFD').replace(/[\\u0300-\\u036f]/g,'').replace(/ı/g,'i');}
var ara=d.getElementById('ara');
if(ara){ara.addEventListener('input',function(){
var q=bicim(ara.value.trim()),kalan=0;
d.querySelectorAll('[data-ara]').forEach(function(k){var g=!q||bicim(k.getAttribute('data-ara')).indexOf(q)>=0;k.hidden=!g;if(g)kalan++;});
d.querySelectorAll('[data-grup]').forEach(function(b){b.hidden=!b.querySelector('[data-ara]:not([hidden])');});
var yok=d.getElementById('sonuc-yok');if(yok)yok.hidden=kalan>0;});}
var bar=d.querySelector('.ilerleme'),linkler=[].slice.call(d.querySelectorAll('.sag a[href^="#"]'));
function kaydir(){var e=d.documentElement,h=e.scrollHeight-e.clientHeight;
if(bar)bar.style.width=(h>0?e.scrollTop/h*100:0)+'%';
var etkin=null;linkler.forEach(function(a){var b=d.getElementById(a.getAttribute('href').slice(1));if(b&&b.getBoundingClientRect().top<150)etkin=a;});
linkler.forEach(function(a){a.classList.toggle('etkin',a===etkin);});}
addEventListener('scroll',kaydir,{passive:true});kaydir();
})();`;

declare module 'virtual:sahne-belgesi' {
  const belge: string;
  export default belge;
}

declare module '*/stil.css' {
  const metin: string;
  export default metin;
}

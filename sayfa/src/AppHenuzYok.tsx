// Stands in for a screen whose module is not built yet.
export default function HenuzYok({ ad }: { ad: string }) {
  return (
    <main style={{ padding: 32, color: '#e8e8ea', fontFamily: 'sans-serif' }}>
      <h2>{ad}</h2>
      <p>Bu ekran henüz hazır değil.</p>
    </main>
  );
}

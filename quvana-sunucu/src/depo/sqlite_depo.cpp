/*
 * Keeps the tree, documents, accounts, refresh tokens and codes in one SQLite database. Operations
 * with parameters go through a short-lived Ifade that borrows a prepared statement from Onbellek,
 * binds, steps and hands it back when destroyed; the schema setup runs as plain SQL. toplu groups
 * several writes into one transaction and may be nested. In WAL mode a second connection on its
 * own thread does the checkpoints, asked for by a commit hook. SqliteDepo itself takes no lock
 * around its connection, cache or nesting counter, so calls on one object must not overlap.
 */
#include "depo/depo.hpp"

#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <string>
#include <unordered_map>

namespace quvana::sunucu {

namespace {

// Prepared statements kept for the connection's life: a write runs the same few
// statements thousands of times a second, and parsing them again costs more than
// running them. A statement already in use (nested) is prepared afresh.
class Onbellek {
 public:
  // Takes the pointer by reference because the cache is built while the owner's db_ is still null;
  // the owner's constructor opens the connection afterwards.
  explicit Onbellek(sqlite3*& db) : db_(db) {}
  ~Onbellek() { temizle(); }
  Onbellek(const Onbellek&) = delete;
  Onbellek& operator=(const Onbellek&) = delete;
  // Has to run before the connection closes, as sqlite3_close refuses while prepared statements
  // remain. Running it again on the emptied map does nothing.
  void temizle() {
    for (auto& [sql, g] : ifadeler_) sqlite3_finalize(g.st);
    ifadeler_.clear();
  }
  sqlite3* db() const { return db_; }
  // The statement and whether it belongs to the cache.
  std::pair<sqlite3_stmt*, bool> al(const std::string& sql) {
    // Creates an empty entry the first time a text is seen. Entries stay until temizle, so SQL
    // texts should be few and carry their values as parameters.
    auto& g = ifadeler_[sql];
    if (!g.st || g.mesgul) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        // Drops the entry just created for a text that does not parse, but keeps one whose
        // statement is in use elsewhere.
        if (!g.st) ifadeler_.erase(sql);
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
      }
      // The cached statement is still being stepped by an outer user, so this extra one goes out
      // with false and birak finalizes it.
      if (g.mesgul) return {st, false};
      g.st = st;
    }
    g.mesgul = true;
    return {g.st, true};
  }
  void birak(const std::string& sql, sqlite3_stmt* st, bool onbellekte) {
    if (!onbellekte) {
      sqlite3_finalize(st);
      return;
    }
    // The reset ends the statement's hold on the database and readies it for the next run;
    // clearing the bindings keeps old values from showing up there.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    ifadeler_[sql].mesgul = false;
  }

 private:
  struct Girdi {
    sqlite3_stmt* st = nullptr;
    bool mesgul = false;
  };
  sqlite3*& db_;
  std::unordered_map<std::string, Girdi> ifadeler_;
};

// Holds one statement for the length of a scope or a single expression. Because the destructor
// gives it back, an exception from a step cannot leave the cache entry marked busy.
class Ifade {
 public:
  Ifade(Onbellek& o, const char* sql) : o_(o), db_(o.db()), sql_(sql) {
    // If al throws, the destructor does not run, and there is nothing to give back.
    std::tie(st_, onbellekte_) = o.al(sql_);
  }
  ~Ifade() { o_.birak(sql_, st_, onbellekte_); }
  Ifade(const Ifade&) = delete;
  Ifade& operator=(const Ifade&) = delete;
  Ifade& bag(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so an argument such as m + "/" need not outlive
    // the call. Parameter numbers start at 1, while the result columns in metin and sayi start at
    // 0.
    sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Ifade& bag(int i, std::int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  // True while a row is ready to be read, false once the statement has finished.
  bool adim() {
    int r = sqlite3_step(st_);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  // Runs to the end; false on a constraint violation.
  bool calistir() {
    int r = sqlite3_step(st_);
    if (r == SQLITE_CONSTRAINT) return false;
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    return true;
  }
  std::string metin(int i) {
    auto p = sqlite3_column_text(st_, i);
    // The length comes from SQLite and not from a terminator, so text with embedded zero bytes
    // survives. It is asked for after the text call, which may convert the value first. NULL
    // becomes an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(st_, i))) : "";
  }
  std::int64_t sayi(int i) { return sqlite3_column_int64(st_, i); }

 private:
  Onbellek& o_;
  sqlite3* db_;
  std::string sql_;
  sqlite3_stmt* st_ = nullptr;
  bool onbellekte_ = false;
};

// Checkpoints run on their own connection and thread: copying the log back into the
// database and syncing both takes milliseconds, which every write queued behind the
// writer's thread would wait out.
class Birlestirici {
 public:
  // Null when the file cannot be opened a second time; the writer then checkpoints itself.
  static std::unique_ptr<Birlestirici> ac(const std::string& dosya) {
    sqlite3* db = nullptr;
    // Opens without the create flag: the writer has already made the file, and a checkpoint
    // connection has no use for a new one.
    if (sqlite3_open_v2(dosya.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails, so it is closed here too; closing a
      // null handle is harmless.
      sqlite3_close(db);
      return nullptr;
    }
    return std::unique_ptr<Birlestirici>(new Birlestirici(db));
  }
  ~Birlestirici() {
    {
      // Setting the flag under the lock keeps the worker from missing it between its test and its
      // wait. The join then lets a running checkpoint finish before its connection is closed.
      std::lock_guard k(kilit_);
      dur_ = true;
    }
    uyandir_.notify_one();
    is_.join();
    sqlite3_close(db_);
  }
  Birlestirici(const Birlestirici&) = delete;
  Birlestirici& operator=(const Birlestirici&) = delete;

  // After each commit: asks for a checkpoint once the log holds SQLite's default of 1000 pages.
  static int kanca(void* b, sqlite3*, const char*, int sayfa) {
    // Runs inside the writer's commit, so it only raises a flag. The page count is that of the
    // whole log, so requests repeat on later commits until the log has been reset.
    if (sayfa >= 1000) static_cast<Birlestirici*>(b)->iste();
    return SQLITE_OK;
  }

 private:
  explicit Birlestirici(sqlite3* db) : db_(db), is_([this] { calis(); }) {}
  void iste() {
    {
      std::lock_guard k(kilit_);
      // One flag is enough: requests made while the worker is busy merge into a single further
      // round.
      istek_ = true;
    }
    uyandir_.notify_one();
  }
  void calis() {
    std::unique_lock k(kilit_);
    for (;;) {
      uyandir_.wait(k, [this] { return istek_ || dur_; });
      // Stopping wins over a pending request, so shutdown does not begin another checkpoint.
      if (dur_) return;
      // Cleared before the checkpoint starts, so a request that arrives during it causes a new
      // round. The lock is released meanwhile, or the writer's commit would wait in iste.
      istek_ = false;
      k.unlock();
      // Passive: never holds the writer up; what it could not copy waits for the next request.
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      k.lock();
    }
  }

  sqlite3* db_;
  std::mutex kilit_;
  std::condition_variable uyandir_;
  bool istek_ = false, dur_ = false;
  // Declared last so that the lock, the condition and the flags exist before the thread starts
  // using them.
  std::thread is_;
};

class SqliteDepo final : public Depo {
 public:
  explicit SqliteDepo(const std::string& dosya) {
    // SQLITE_OPEN_NOFOLLOW makes the open fail when the path is a symbolic link.
    if (sqlite3_open_v2(dosya.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
      std::string m = db_ ? sqlite3_errmsg(db_) : "acilamadi";
      sqlite3_close(db_);
      throw std::runtime_error("sqlite: " + dosya + ": " + m);
    }
    // With WAL, synchronous=NORMAL syncs at checkpoints and not at each commit. A power cut can
    // lose the latest commits but leaves the database consistent.
    yurut("PRAGMA journal_mode=WAL");
    yurut("PRAGMA synchronous=NORMAL");
    if (walKipinde()) {
      birlestirici_ = Birlestirici::ac(dosya);
      // Installing this hook replaces SQLite's automatic checkpoint on this connection. It is set
      // only when the second connection exists, so otherwise the default stays in force.
      if (birlestirici_) sqlite3_wal_hook(db_, &Birlestirici::kanca, birlestirici_.get());
    }
    // The tree is stored as one row per leaf, with the full path as key and the value as JSON.
    // Without a rowid the rows lie in path order, which suits the range delete in agacYaz.
    yurut("CREATE TABLE IF NOT EXISTS agac (yol TEXT PRIMARY KEY, deger TEXT NOT NULL) WITHOUT ROWID");
    yurut("CREATE TABLE IF NOT EXISTS belge (yol TEXT PRIMARY KEY, koleksiyon TEXT NOT NULL, veri TEXT NOT NULL) "
          "WITHOUT ROWID");
    yurut("CREATE INDEX IF NOT EXISTS belge_koleksiyon ON belge(koleksiyon)");
    yurut("CREATE TABLE IF NOT EXISTS hesap (uid TEXT PRIMARY KEY, eposta TEXT NOT NULL UNIQUE, "
          "parola TEXT NOT NULL, dogrulandi INTEGER NOT NULL, ad TEXT NOT NULL, foto TEXT NOT NULL, "
          "olusturma INTEGER NOT NULL, jeton_tabani INTEGER NOT NULL)");
    yurut("CREATE TABLE IF NOT EXISTS yenileme (ozet TEXT PRIMARY KEY, uid TEXT NOT NULL, bitis INTEGER NOT NULL, "
          "giris INTEGER NOT NULL)");
    yurut("CREATE INDEX IF NOT EXISTS yenileme_uid ON yenileme(uid)");
    yurut("CREATE TABLE IF NOT EXISTS kod (ozet TEXT PRIMARY KEY, tur TEXT NOT NULL, uid TEXT NOT NULL, "
          "bitis INTEGER NOT NULL)");
  }
  ~SqliteDepo() override {
    // The order matters: the hook goes first because it points at birlestirici_, then the
    // checkpoint thread stops, then the statements are finalized, and only then can the connection
    // close.
    sqlite3_wal_hook(db_, nullptr, nullptr);
    birlestirici_.reset();
    onbellek_.temizle();
    sqlite3_close(db_);
  }

  json agacYukle() override {
    json kok = nullptr;
    Ifade s(onbellek_, "SELECT yol, deger FROM agac");
    // Uses very wide limits so that rows already stored load whatever limits apply to new writes.
    // A row whose path or JSON cannot be read is skipped, and an empty table gives null.
    Sinirlar genis;
    genis.derinlik = 1000;
    genis.anahtar_bayt = 1 << 20;
    while (s.adim()) {
      auto yol = yolCoz(s.metin(0), genis);
      json d = json::parse(s.metin(1), nullptr, false);
      if (yol && !d.is_discarded()) agacKoy(kok, *yol, d);
    }
    return kok;
  }

  void agacYaz(const Yol& yol, const json& deger) override {
    toplu([&] {
      std::string m = yolMetni(yol);
      if (yol.empty()) {
        Ifade(onbellek_, "DELETE FROM agac").calistir();
      } else {
        // '0' is the character right after '/', so the range holds exactly the paths below m. For
        // "a/b" it takes "a/b/c" but leaves "a/bc" and "a/b0" alone.
        Ifade(onbellek_, "DELETE FROM agac WHERE yol = ?1 OR (yol >= ?2 AND yol < ?3)")
            .bag(1, m).bag(2, m + "/").bag(3, m + "0").calistir();
        // A leaf above the path is replaced by the object that now holds it.
        for (std::size_t i = 1; i < yol.size(); ++i) {
          // For x/y/z this removes rows at "x" and "x/y", since a path cannot be both a leaf and a
          // parent.
          Ifade(onbellek_, "DELETE FROM agac WHERE yol = ?1")
              .bag(1, yolMetni(Yol(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i)))).calistir();
        }
      }
      // A null value writes no rows, which leaves just the removal.
      yapraklar(m, deger);
    });
  }

  // Only the outermost call begins and ends the transaction. An exception in a nested call passes
  // outward and rolls back everything once it leaves the outermost one; if the outer callback
  // catches it, the inner writes made so far stay part of the transaction.
  void toplu(const std::function<void()>& is) override {
    if (derinlik_++ == 0) Ifade(onbellek_, "BEGIN").calistir();
    try {
      is();
    } catch (...) {
      if (--derinlik_ == 0) Ifade(onbellek_, "ROLLBACK").calistir();
      throw;
    }
    if (--derinlik_ == 0) Ifade(onbellek_, "COMMIT").calistir();
  }

  std::vector<std::pair<std::string, json>> belgeleriYukle() override {
    std::vector<std::pair<std::string, json>> c;
    Ifade s(onbellek_, "SELECT yol, veri FROM belge");
    while (s.adim()) {
      json d = json::parse(s.metin(1), nullptr, false);
      if (!d.is_discarded()) c.emplace_back(s.metin(0), std::move(d));
    }
    return c;
  }
  void belgeYaz(const std::string& yol, const json& veri) override {
    if (veri.is_null()) {
      Ifade(onbellek_, "DELETE FROM belge WHERE yol = ?1").bag(1, yol).calistir();
      return;
    }
    auto k = yol.rfind('/');
    // The collection is the path up to its last slash: "communities/c/katilimlar/u1" is filed
    // under "communities/c/katilimlar".
    Ifade(onbellek_, "INSERT OR REPLACE INTO belge (yol, koleksiyon, veri) VALUES (?1, ?2, ?3)")
        .bag(1, yol).bag(2, k == std::string::npos ? std::string() : yol.substr(0, k)).bag(3, veri.dump())
        .calistir();
  }

  bool hesapEkle(const Hesap& h) override {
    // The values follow the column order of CREATE TABLE, so a change there must be mirrored here.
    // A taken uid also returns false, as it breaks the primary key.
    return Ifade(onbellek_, "INSERT INTO hesap VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .bag(1, h.uid).bag(2, h.eposta).bag(3, h.parola_ozeti).bag(4, std::int64_t(h.dogrulandi))
        .bag(5, h.ad).bag(6, h.foto).bag(7, h.olusturma).bag(8, h.jeton_tabani).calistir();
  }
  std::optional<Hesap> hesapUid(const std::string& uid) override { return hesapBul("uid", uid); }
  std::optional<Hesap> hesapEposta(const std::string& e) override { return hesapBul("eposta", e); }
  void hesapGuncelle(const Hesap& h) override {
    // The creation time is left out on purpose of the column list, so a changed olusturma in h is
    // not saved.
    Ifade(onbellek_, "UPDATE hesap SET eposta = ?2, parola = ?3, dogrulandi = ?4, ad = ?5, foto = ?6, "
               "jeton_tabani = ?7 WHERE uid = ?1")
        .bag(1, h.uid).bag(2, h.eposta).bag(3, h.parola_ozeti).bag(4, std::int64_t(h.dogrulandi))
        .bag(5, h.ad).bag(6, h.foto).bag(7, h.jeton_tabani).calistir();
  }
  void hesapSil(const std::string& uid) override {
    Ifade(onbellek_, "DELETE FROM hesap WHERE uid = ?1").bag(1, uid).calistir();
    // The tables have no foreign keys, so the account's tokens and codes have to be deleted by
    // hand.
    yenilemeleriSil(uid);
    Ifade(onbellek_, "DELETE FROM kod WHERE uid = ?1").bag(1, uid).calistir();
  }

  void yenilemeEkle(const std::string& ozet, const std::string& uid, std::int64_t bitis, std::int64_t giris) override {
    Ifade(onbellek_, "INSERT OR REPLACE INTO yenileme VALUES (?1, ?2, ?3, ?4)")
        .bag(1, ozet).bag(2, uid).bag(3, bitis).bag(4, giris).calistir();
  }
  std::optional<std::pair<std::string, std::int64_t>> yenilemeBul(const std::string& ozet, std::int64_t simdi) override {
    // The expiry test is strict: a token with bitis 100 is no longer found when simdi is 100.
    Ifade s(onbellek_, "SELECT uid, giris FROM yenileme WHERE ozet = ?1 AND bitis > ?2");
    s.bag(1, ozet).bag(2, simdi);
    if (!s.adim()) return std::nullopt;
    return std::pair{s.metin(0), s.sayi(1)};
  }
  void yenilemeSil(const std::string& ozet) override {
    Ifade(onbellek_, "DELETE FROM yenileme WHERE ozet = ?1").bag(1, ozet).calistir();
  }
  void yenilemeleriSil(const std::string& uid) override {
    Ifade(onbellek_, "DELETE FROM yenileme WHERE uid = ?1").bag(1, uid).calistir();
  }
  void kodEkle(const std::string& ozet, const std::string& tur, const std::string& uid, std::int64_t bitis) override {
    Ifade(onbellek_, "INSERT OR REPLACE INTO kod VALUES (?1, ?2, ?3, ?4)").bag(1, ozet).bag(2, tur).bag(3, uid).bag(4, bitis).calistir();
  }
  std::optional<std::string> kodAl(const std::string& ozet, const std::string& tur, std::int64_t simdi) override {
    std::optional<std::string> uid;
    {
      // The inner block ends the SELECT before the DELETE runs on the same table. A code that has
      // expired or is of another kind gives nullopt and is not removed.
      Ifade s(onbellek_, "SELECT uid FROM kod WHERE ozet = ?1 AND tur = ?2 AND bitis > ?3");
      s.bag(1, ozet).bag(2, tur).bag(3, simdi);
      if (s.adim()) uid = s.metin(0);
    }
    if (uid) Ifade(onbellek_, "DELETE FROM kod WHERE ozet = ?1").bag(1, ozet).calistir();
    return uid;
  }

 private:
  void yurut(const char* sql) {
    char* hata = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
      // The message is copied before sqlite3_free releases SQLite's buffer.
      std::string m = hata ? hata : "?";
      sqlite3_free(hata);
      throw std::runtime_error("sqlite: " + m);
    }
  }
  bool walKipinde() {
    // Asking for WAL does not fail where it is unavailable, as with ":memory:"; the mode simply
    // stays another one, so it is read back here.
    Ifade s(onbellek_, "PRAGMA journal_mode");
    return s.adim() && s.metin(0) == "wal";
  }
  // Writes one row per leaf: {"a":{"b":1,"c":null}} under "x" becomes the single row "x/a/b" with
  // 1. Nulls and empty maps leave no row, and a list is stored whole as one leaf.
  void yapraklar(const std::string& yol, const json& d) {
    if (d.is_null()) return;
    if (d.is_object()) {
      for (const auto& [k, v] : d.items()) yapraklar(yol.empty() ? k : yol + "/" + k, v);
      return;
    }
    Ifade(onbellek_, "INSERT OR REPLACE INTO agac (yol, deger) VALUES (?1, ?2)").bag(1, yol).bag(2, d.dump()).calistir();
  }
  std::optional<Hesap> hesapBul(const char* alan, const std::string& deger) {
    // alan becomes part of the SQL text, so it must be a fixed column name, as in the two callers;
    // the searched value is bound. The column order matches the field order of Hesap.
    std::string sql = std::string("SELECT uid, eposta, parola, dogrulandi, ad, foto, olusturma, jeton_tabani "
                                  "FROM hesap WHERE ") + alan + " = ?1";
    Ifade s(onbellek_, sql.c_str());
    s.bag(1, deger);
    if (!s.adim()) return std::nullopt;
    return Hesap{s.metin(0), s.metin(1), s.metin(2), s.sayi(3) != 0, s.metin(4), s.metin(5), s.sayi(6), s.sayi(7)};
  }

  // Must stay declared before onbellek_, which keeps a reference to it.
  sqlite3* db_ = nullptr;
  Onbellek onbellek_{db_};
  int derinlik_ = 0;
  std::unique_ptr<Birlestirici> birlestirici_;
};

}  // namespace

std::unique_ptr<Depo> sqliteDepo(const std::string& dosya) { return std::make_unique<SqliteDepo>(dosya); }

}  // namespace quvana::sunucu

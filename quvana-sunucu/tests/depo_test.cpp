// The SQLite store under repeated use of its kept statements: a batch that fails
// leaves nothing behind, and the statements it left mid-way still serve.
#include "depo/depo.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace quvana::sunucu;

TEST(SqliteDepo, FailedBatchRollsBackAndLaterWritesLand) {
  const auto dosya = std::filesystem::temp_directory_path() / ("quvana-depo-test-" + std::to_string(::getpid()) + ".db");
  {
    auto depo = sqliteDepo(dosya.string());
    depo->agacYaz({"a"}, 1);
    EXPECT_THROW(depo->toplu([&] {
      depo->agacYaz({"b"}, 2);
      depo->agacYaz({"a", "x"}, 5);  // replaces the leaf a inside the failing batch
      throw std::runtime_error("yarida");
    }),
                 std::runtime_error);
    for (int i = 0; i < 50; ++i) depo->agacYaz({"c"}, i);
    depo->toplu([&] {
      depo->agacYaz({"d", "e"}, "f");
      depo->toplu([&] { depo->agacYaz({"d", "g"}, true); });  // nested: one transaction
    });
    depo->belgeYaz("k/1", {{"v", 1}});
    EXPECT_EQ(depo->agacYukle(), json::parse(R"({"a":1,"c":49,"d":{"e":"f","g":true}})"));
  }
  auto depo = sqliteDepo(dosya.string());  // what reached the disk
  EXPECT_EQ(depo->agacYukle(), json::parse(R"({"a":1,"c":49,"d":{"e":"f","g":true}})"));
  ASSERT_EQ(depo->belgeleriYukle().size(), 1u);
  depo.reset();
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
}

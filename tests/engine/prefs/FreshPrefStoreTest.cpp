// A store opened when needed: a new one starts no file until it is written or the first frame is
// drawn; anything already there opens (and is checked and restored) at once.
#include "engine/core/Log.h"
#include "engine/prefs/FreshPrefStore.h"
#include "engine/prefs/SqlitePrefFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/StoreLock.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

class FreshPrefStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/topple-fresh-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "data" / "prefs.sqlite").string();
        Log::SetQuiet(true);
        Log::SetSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        fs::remove_all(m_dir);
    }
    std::unique_ptr<IPrefStore> Open() { return OpenSqlitePrefStoreWhenNeeded(m_path, 0); }

    fs::path m_dir;
    std::string m_path;
    std::vector<std::string> m_log;
};

TEST_F(FreshPrefStoreTest, NewStoreReadsEmptyWithoutAFileUntilItsFirstWrite)
{
    auto store = Open();
    std::vector<std::string> reported;
    store->SetWriteObserver([&](const std::string& key, const PrefValue*) { reported.push_back(key); });
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetString("Name"), "");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(store->List().empty());
    EXPECT_TRUE(store->Saves());
    store->Checkpoint();
    store->RequestCheckpoint();
    EXPECT_FALSE(fs::exists(m_path));

    // The first write makes the store, commits and is reported by the store the game holds.
    EXPECT_TRUE(store->Batch([&] { EXPECT_TRUE(store->AddInt("Coins", 5) && store->SetString("Name", "A")); }));
    EXPECT_EQ(reported, (std::vector<std::string>{"Coins", "Name"}));
    EXPECT_TRUE(fs::exists(m_path));
    EXPECT_TRUE(fs::exists(PrefBackupPath(m_path)));
    EXPECT_EQ(store->GetInt("Coins"), 5);
    store.reset();
    EXPECT_EQ(SqlitePrefStore::Open(m_path)->GetString("Name"), "A");
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FreshPrefStoreTest, FinishOpeningMakesTheStoreAndItsBackup)
{
    auto store = Open();
    store->FinishOpening();
    EXPECT_TRUE(fs::exists(m_path));
    EXPECT_TRUE(fs::exists(PrefBackupPath(m_path)));
    EXPECT_TRUE(store->SetInt("Level", 3));
    EXPECT_EQ(store->GetInt("Level"), 3);
}

TEST_F(FreshPrefStoreTest, WhatIsAlreadyThereOpensAtOnce)
{
    // The backup alone (the file lost): the values are back before anything is read.
    SqlitePrefStore::Open(m_path)->SetInt("Coins", 120);
    fs::remove(m_path);
    EXPECT_EQ(Open()->GetInt("Coins"), 120);
    EXPECT_TRUE(fs::exists(m_path));

    // The lock held by another copy: read-only, and it says so at once.
    fs::remove(m_path);
    fs::remove(PrefBackupPath(m_path));
    StoreLock other(m_path + ".lock", 0);
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(Open()->Saves());
}

} // namespace

#include "platform/store/settings_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/store/pending_log.h"

namespace platform {
namespace {

// Exactly the text SQLite keeps in its schema table, so that a table of the same name with
// other columns is told apart. STRICT refuses a value that is not an integer.
constexpr std::string_view kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID";
// Marks the file as ours in its header ("BRst"); user_version numbers the table layout.
constexpr int kApplicationId = 0x42527374;
constexpr int kSchemaVersion = 1;
// A second game window or a backup tool may hold the file for a moment; wait rather than fail.
constexpr int kBusyTimeoutMilliseconds = 2000;

// The file itself is broken or not ours. Anything else (locked, full, no permission, an I/O
// error) says nothing against the progress it holds, and setting it aside would lose that.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // A default string_view has no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// "file:" with the absolute path, the characters that a URI reserves escaped, then `query`.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::error_code ignored;
    std::string uri = "file://";
    for (const char c : std::filesystem::absolute(file, ignored).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

void SettingsDatabase::CloseConnection::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void SettingsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file, Access access) {
    Opened opened;
    std::error_code ignored;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    // A directory or a device where the file belongs cannot be a store, whatever SQLite says.
    if (std::filesystem::exists(file, ignored) && !std::filesystem::is_regular_file(file, ignored)) {
        opened.damaged = true;
        opened.problem = "it is not a regular file";
        return opened;
    }

    if (access == Access::ReadWrite) {
        std::unique_ptr<SettingsDatabase> database(new SettingsDatabase());
        int code = database->Connect(file);
        if (code == SQLITE_OK) code = database->ReadAll(opened.entries);
        if (code == SQLITE_OK) {
            opened.database = std::move(database);
            return opened;
        }
        opened.entries.clear();
        opened.problem = std::move(database->problem_);
        opened.damaged = exists && IsDamage(code);
        if (!exists || opened.damaged) return opened;
    }

    // Healthy as far as is known, but not to be written: read it as it stands. A file with no
    // log beside it is the whole truth, so when SQLite cannot even take its read locks (a file of
    // an earlier build, kept with a write-ahead log, in a read-only folder) it is read immutable.
    std::unique_ptr<SettingsDatabase> reader(new SettingsDatabase());
    int code = reader->ConnectReadOnly(file, access == Access::FileAlone);
    if (code != SQLITE_OK && access != Access::FileAlone && !IsDamage(code) && FindPendingLog(file) == PendingLog::None) {
        reader.reset(new SettingsDatabase());
        code = reader->ConnectReadOnly(file, true);
    }
    bool fresh = false;
    if (code == SQLITE_OK) code = reader->CheckSchema(fresh);
    if (code == SQLITE_OK && !fresh) code = reader->ReadAll(opened.entries);
    if (code == SQLITE_OK) {
        opened.readOnly = true;
        if (opened.problem.empty()) opened.problem = "opened read-only";
        return opened;
    }
    opened.entries.clear();
    opened.damaged = IsDamage(code);
    if (opened.damaged || opened.problem.empty()) opened.problem = std::move(reader->problem_);
    return opened;
}

int SettingsDatabase::Connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    // SQLite hands back a connection even on failure, to carry the message; it must be closed.
    connection_.reset(raw);
    if (opened != SQLITE_OK)
        return Fail(opened, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    if (sqlite3_db_readonly(raw, "main") == 1) return Fail(SQLITE_READONLY, "the file is read-only");
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Until the file proves to be ours it must stay as found, to be set aside intact: no
    // checkpoint folds a foreign log into it on close, and a change of journal mode that
    // rewrites the file waits for the checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Durability: a rollback journal that each commit truncates, with synchronous=FULL. Any mode
    // keeps a returned write through a killed process; the choice is about power loss and about
    // what the file holds by itself.
    // - With a rollback journal every committed write is in the file itself, and the journal
    //   only ever holds the old pages of an unfinished one. A write-ahead log would hold the
    //   writes since the last checkpoint outside the file, and SQLite replays any log it finds
    //   under the file's name: nothing ties a log to its file (its salts and checksums only tie
    //   its frames to its own header), so another store's log left there would replace the
    //   progress unseen. Beside a file that keeps no log, a write-ahead log is known to be
    //   foreign and is set aside before SQLite can see it (pending_log.h).
    // - TRUNCATE rather than DELETE: FULL syncs the truncation that ends each commit, so a power
    //   cut cannot bring the journal back and roll a returned write back; and the empty journal
    //   stays, so a folder that has since become read-only still takes writes.
    // The price is three syncs per commit (journal, file, truncation) where a log needs one; the
    // game commits a few times per level, never during play, and each change that spans several
    // keys is one commit.
    const bool earlierBuildsLog = KeepsWriteAheadLog(file);
    // Set before the first read, so that rolling back an unfinished write ends the same way.
    if (!earlierBuildsLog)
        if (const int code = Execute("PRAGMA journal_mode=TRUNCATE"); code != SQLITE_OK) return code;
    if (const int code = Execute("PRAGMA synchronous=FULL"); code != SQLITE_OK) return code;
    if (const int code = CheckIntegrity(); code != SQLITE_OK) return code;
    if (const int code = AdoptSchema(); code != SQLITE_OK) return code;
    // A file of ours from an earlier build: its log is folded in and the mode left for good.
    if (earlierBuildsLog)
        if (const int code = Execute("PRAGMA journal_mode=TRUNCATE"); code != SQLITE_OK) return code;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A file can be read yet refuse writes (a read-only folder where the journal cannot be
    // made, a read-only mount): learn it now, by rewriting a value, not at the player's next win.
    if (const int code = Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()); code != SQLITE_OK)
        return code;

    // Kept for the life of the store: a change never prepares again.
    if (const int code = Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 upsert_);
        code != SQLITE_OK)
        return code;
    if (const int code = Prepare("DELETE FROM settings WHERE key = ?1", delete_); code != SQLITE_OK) return code;
    if (const int code = Prepare("BEGIN IMMEDIATE", begin_); code != SQLITE_OK) return code;
    if (const int code = Prepare("COMMIT", commit_); code != SQLITE_OK) return code;
    return Prepare("DELETE FROM settings", deleteAll_);
}

// Reads only: no journal is made, no log folded in, no header rewritten. Immutable also takes
// no locks and ignores any log, for a file that is the whole truth by itself.
int SettingsDatabase::ConnectReadOnly(const std::filesystem::path& file, bool immutable) {
    sqlite3* raw = nullptr;
    const int opened =
        immutable ? sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &raw,
                                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                  : sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    connection_.reset(raw);
    if (opened != SQLITE_OK)
        return Fail(opened, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    return CheckIntegrity();
}

int SettingsDatabase::Execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return code;
    std::string problem = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return Fail(code, std::move(problem));
}

int SettingsDatabase::QueryInt(const char* sql, int& value) {
    Statement statement;
    if (const int code = Prepare(sql, statement); code != SQLITE_OK) return code;
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return Fail(code, sqlite3_errmsg(connection_.get()));
    value = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

// quick_check reads every page and checks the b-trees, skipping only the (slow) index
// cross-checks: enough to catch torn, truncated or overwritten pages of a small file.
int SettingsDatabase::CheckIntegrity() {
    Statement statement;
    if (const int code = Prepare("PRAGMA quick_check(1)", statement); code != SQLITE_OK) return code;
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return Fail(code, sqlite3_errmsg(connection_.get()));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::string text = verdict != nullptr ? verdict : "";
    if (text == "ok") return SQLITE_OK;
    // One line in the log, however SQLite lays its report out.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return Fail(SQLITE_CORRUPT, "integrity check failed: " + text);
}

// An empty file (fresh) or one with our table is fine; anything else is not ours.
int SettingsDatabase::CheckSchema(bool& fresh) {
    int applicationId = 0;
    int schemaVersion = 0;
    int objects = 0;
    bool onlyOurTable = false;
    int code = QueryInt("PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) code = QueryInt("PRAGMA user_version", schemaVersion);
    if (code == SQLITE_OK) code = ReadSchema(objects, onlyOurTable);
    if (code != SQLITE_OK) return code;
    fresh = objects == 0 && applicationId == 0 && schemaVersion == 0;
    const bool ours = onlyOurTable && applicationId == kApplicationId && schemaVersion == kSchemaVersion;
    return fresh || ours ? SQLITE_OK : Fail(SQLITE_NOTADB, "not a settings database of this game");
}

// An empty file gets our table. Deciding and creating under one write lock keeps two starting
// processes from racing.
int SettingsDatabase::AdoptSchema() {
    // SQLite takes a new database's vacuum flags from the header it first read, even one a
    // journal has since rolled back to nothing: a stray incremental-vacuum flag there would make
    // the next start's check call the new file damaged. Our files never vacuum; for a file with
    // tables the setting changes nothing.
    if (const int code = Execute("PRAGMA auto_vacuum=NONE"); code != SQLITE_OK) return code;
    if (const int code = Execute("BEGIN IMMEDIATE"); code != SQLITE_OK) return code;
    bool fresh = false;
    int code = CheckSchema(fresh);
    if (code == SQLITE_OK && fresh) {
        code = Execute(std::string(kCreateTable).c_str());
        if (code == SQLITE_OK) code = Execute(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        if (code == SQLITE_OK) code = Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
    if (code == SQLITE_OK) return Execute("COMMIT");
    RollBack();
    return code;
}

int SettingsDatabase::ReadSchema(int& objects, bool& onlyOurTable) {
    Statement statement;
    if (const int code = Prepare("SELECT sql FROM sqlite_schema", statement); code != SQLITE_OK) return code;
    objects = 0;
    bool ourTable = false;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++objects;
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        ourTable = ourTable || (sql != nullptr && sql == kCreateTable);
    }
    if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(connection_.get()));
    onlyOurTable = ourTable && objects == 1;
    return SQLITE_OK;
}

int SettingsDatabase::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return Fail(code, sqlite3_errmsg(connection_.get()));
    return SQLITE_OK;
}

int SettingsDatabase::ReadAll(SettingsEntries& entries) {
    Statement statement;
    if (const int code = Prepare("SELECT key, value FROM settings", statement); code != SQLITE_OK) return code;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // As UTF-8 whatever the file's text encoding: a fresh file whose header names UTF-16
        // keeps that encoding for our table, and its raw bytes would match no key. The length
        // is taken after the conversion, and keeps keys with a NUL in them whole.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0));
        entries.emplace(std::string(key != nullptr ? key : "", size), sqlite3_column_int(statement.get(), 1));
    }
    if (code != SQLITE_DONE) return Fail(code, sqlite3_errmsg(connection_.get()));
    return SQLITE_OK;
}

int SettingsDatabase::Fail(int code, std::string problem) {
    problem_ = std::move(problem);
    return code;
}

bool SettingsDatabase::Set(std::string_view key, int value) {
    BindKey(upsert_.get(), key);
    sqlite3_bind_int(upsert_.get(), 2, value);
    return Run(upsert_.get());
}

bool SettingsDatabase::SetAll(std::span<const SettingsWrite> writes) {
    if (!Run(begin_.get())) return false;
    for (const SettingsWrite& write : writes) {
        if (!Set(write.key, write.value)) {
            RollBack();
            return false;
        }
    }
    if (Run(commit_.get())) return true;
    RollBack();
    return false;
}

bool SettingsDatabase::Delete(std::string_view key) {
    BindKey(delete_.get(), key);
    return Run(delete_.get());
}

bool SettingsDatabase::DeleteAll() { return Run(deleteAll_.get()); }

bool SettingsDatabase::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) lastError_ = sqlite3_errmsg(connection_.get());
    sqlite3_reset(statement);
    // The key was bound without a copy; drop it before the caller's buffer goes away.
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

// A failed statement or commit may leave the transaction open; nothing of it may stay.
void SettingsDatabase::RollBack() {
    if (!sqlite3_get_autocommit(connection_.get())) sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace platform

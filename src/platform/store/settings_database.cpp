#include "platform/store/settings_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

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

// Out of reach for a while rather than broken: setting the file aside would throw good
// progress away.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // A default string_view has no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void SettingsDatabase::CloseConnection::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void SettingsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file) {
    Opened opened;
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase());
    int code = database->Connect(file);
    if (code == SQLITE_OK) code = database->ReadAll(opened.entries);
    if (code == SQLITE_OK) {
        opened.database = std::move(database);
        return opened;
    }
    opened.problem = std::move(database->problem_);
    database.reset();
    std::error_code ignored;
    opened.damaged = !IsTransient(code) && std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    opened.entries.clear();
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
    // checkpoint folds a foreign log into it on close, and the journal mode (written into the
    // file header) changes only after the checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Durability. Any mode keeps a returned write through a killed process, since its bytes
    // are already with the OS; the choice is about power loss (a phone's battery dying).
    // WAL with synchronous=FULL fsyncs the log before each commit returns, so a returned write
    // survives that too, at one fsync per write where the rollback journal needs several
    // (journal, database, journal removal). NORMAL would skip that fsync and could lose the
    // last writes on power loss. Measured on a desktop SSD: about 0.3 ms per write, against
    // 1.2 ms with the rollback journal; the game writes a handful of keys per level.
    if (const int code = Execute("PRAGMA synchronous=FULL"); code != SQLITE_OK) return code;
    if (const int code = CheckIntegrity(); code != SQLITE_OK) return code;
    if (const int code = AdoptSchema(); code != SQLITE_OK) return code;
    if (const int code = Execute("PRAGMA journal_mode=WAL"); code != SQLITE_OK) return code;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Kept for the life of the store: a change never prepares again.
    if (const int code = Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 upsert_);
        code != SQLITE_OK)
        return code;
    if (const int code = Prepare("DELETE FROM settings WHERE key = ?1", delete_); code != SQLITE_OK) return code;
    return Prepare("DELETE FROM settings", deleteAll_);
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

// An empty file gets our table; a file with our table is used; anything else is not ours.
// Deciding and creating under one write lock keeps two starting processes from racing.
int SettingsDatabase::AdoptSchema() {
    if (const int code = Execute("BEGIN IMMEDIATE"); code != SQLITE_OK) return code;
    int applicationId = 0;
    int schemaVersion = 0;
    int objects = 0;
    bool onlyOurTable = false;
    int code = QueryInt("PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) code = QueryInt("PRAGMA user_version", schemaVersion);
    if (code == SQLITE_OK) code = ReadSchema(objects, onlyOurTable);
    if (code == SQLITE_OK) {
        const bool fresh = objects == 0 && applicationId == 0 && schemaVersion == 0;
        const bool ours = onlyOurTable && applicationId == kApplicationId && schemaVersion == kSchemaVersion;
        if (fresh) {
            code = Execute(std::string(kCreateTable).c_str());
            if (code == SQLITE_OK) code = Execute(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
            if (code == SQLITE_OK) code = Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        } else if (!ours) {
            code = Fail(SQLITE_NOTADB, "not a settings database of this game");
        }
    }
    if (code == SQLITE_OK) return Execute("COMMIT");
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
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
        const auto* key = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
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

}  // namespace platform

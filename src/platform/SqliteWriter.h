#pragma once

#include <string_view>

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A direct SQLite connection for bulk loading a new file: rows are bound straight from the bytes
// they arrive in, without the per-value conversions of QtSql. The file is this connection's
// alone; nothing else opens it while it is written.
class SqliteWriter {
public:
    class Statement {
    public:
        Statement(Statement &&other) noexcept;
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        Statement &operator=(Statement &&) = delete;

        // Columns are numbered from 0.
        void bindNull(int column);
        void bindInteger(int column, qint64 value);
        void bindReal(int column, double value);
        void bindText(int column, std::string_view utf8); // the bytes must live until step()
        void bindBlob(int column, std::string_view bytes);
        // Runs the statement once and makes it ready for the next values.
        void step();

    private:
        friend class SqliteWriter;
        Statement(sqlite3 *db, sqlite3_stmt *statement) : m_db(db), m_statement(statement) {}
        void check(int result) const;

        sqlite3 *m_db;
        sqlite3_stmt *m_statement;
    };

    explicit SqliteWriter(const QString &path);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter &) = delete;
    SqliteWriter &operator=(const SqliteWriter &) = delete;

    void exec(const QString &sql);
    Statement prepare(const QString &sql);

private:
    sqlite3 *m_db = nullptr;
};

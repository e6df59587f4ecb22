#pragma once
// Two organisations with a few main and sub titles, one of each grouped with the other (so
// both are in use), a main window for the status-bar hints, and short ways to read the tables.
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

class DocTitleScreens : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gUserID = QStringLiteral("nobody");
        gModule = QStringLiteral("TRN");
        Seed();
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        DbTest::TearDown();
    }
    // Main and sub titles FREE, OFF (inactive), USED and XANY of ORG1, the main title USED
    // holding the sub title USED; nothing else.
    static void Seed()
    {
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_grpdoctitlemainsub; DELETE FROM kv_doctitlemain; DELETE FROM kv_doctitlesub;"
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'Alpha'), ('ORG2', 'Beta')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_doctitlemain (regisno, titleid, description, status) VALUES"
            " ('ORG1', 'FREE', 'Free title', '1'), ('ORG1', 'OFF', 'Off title', '0'),"
            " ('ORG1', 'USED', 'Used title', '1'), ('ORG1', 'XANY', 'xAny bait', '1');"
            "INSERT INTO kv_doctitlesub (regisno, titleid, description, status)"
            " SELECT regisno, titleid, description, status FROM kv_doctitlemain;"
            "INSERT INTO kv_grpdoctitlemainsub VALUES ('ORG1', 'USED', 'USED');"));
    }
    // The rows of a title table, "id|description|status", sorted.
    static QStringList Titles(const QString& table)
    {
        QStringList rows = QueryRows(QStringLiteral("SELECT titleid::text, description::text, status FROM %1")
                                         .arg(table));
        rows.sort();
        return rows;
    }
    // The sub ids grouped under a main title, in id order.
    static QStringList Grouped(const QString& main)
    {
        QStringList ids = QueryRows(QStringLiteral("SELECT subid::text FROM kv_grpdoctitlemainsub"
                                                   " WHERE regisno = 'ORG1' AND mainid = ?"), {main});
        ids.sort();
        return ids;
    }
    static void key(QWidget* w, int k, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }

private:
    std::unique_ptr<mdiMain> main_;
};

#pragma once
// The evaluation fixture with no answer types, question groups, single questions or answers,
// and short ways to save them as the screens do: each save in one transaction.
#include "evaluation/tests/evaluationfixture.h"

#include <QPair>

using Call = QPair<QString, QStringList>;

// One choice or question of a save: its number and text (and a question's answer type).
struct Row {
    int number;
    QString text;
    QString answerType{};
};

template <class Base>
class QuestionnaireBase : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        testdb::psql(QStringLiteral("DELETE FROM kv_emptrainevaluation; DELETE FROM kv_questiontype;"
                                    " DELETE FROM kv_questiongroup; DELETE FROM kv_answertype;"));
    }

    // Runs the calls as one save: "ok", or the SQLSTATE of the first failure.  The deferred
    // keys are tested before the commit, as the commit would test them.
    static QString Save(const QVector<Call>& calls)
    {
        Transaction t;
        for (const Call& c : calls)
            if (!ExecSQLQuiet(Proc(c.first, c.second)))
                return gLastState;
        if (!ExecSQLQuiet(Sql(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"))))
            return gLastState;
        return t.commit() ? QStringLiteral("ok") : gLastState;
    }
    // The calls of an answer type's save: the delete, then one add per choice.
    static QVector<Call> TypeSave(const QString& id, const QString& desc, const QVector<Row>& choices,
                                  const QString& org = kOrg)
    {
        const QString proc = QStringLiteral("sp_kv_insUpdDelAnswerType");
        QVector<Call> calls{{proc, {org, id, desc, "0", "", "0", "DEL"}}};
        for (int i = 0; i < choices.size(); ++i)
            calls.append({proc, {org, id, desc, QString::number(choices[i].number), choices[i].text,
                                 QString::number(i + 1), "ADD"}});
        return calls;
    }
    // The calls of a group's save: the delete, then one add per question in list order.
    static QVector<Call> GroupSave(int group, const QString& text, const QVector<Row>& questions,
                                   const QString& org = kOrg)
    {
        const QString proc = QStringLiteral("sp_kv_insUpdDelQuestionType");
        const QString no = QString::number(group);
        QVector<Call> calls{{proc, {org, no, "", "0", "", "", "DEL"}}};
        for (const Row& q : questions)
            calls.append({proc, {org, no, text, QString::number(q.number), q.text, q.answerType, "ADD"}});
        return calls;
    }
    static void AnswerType(const QString& id, const QString& desc, const QVector<Row>& choices)
    {
        ASSERT_EQ(Save(TypeSave(id, desc, choices)), "ok");
    }
    // Saves a new group and answers its number.
    static int Group(const QString& text, const QVector<Row>& questions)
    {
        EXPECT_EQ(Save(GroupSave(0, text, questions)), "ok");
        return GroupNo(text);
    }
    static int GroupNo(const QString& text)
    {
        return QueryValue(QStringLiteral("SELECT groupno FROM kv_questiongroup WHERE grouptext = ?"), {text}).toInt();
    }
    // E1's answer in the fixture's batch to a question of a group.
    static void Answered(int group, int question, int answerNo, const QString& text = QStringLiteral("x"))
    {
        testdb::psql(QStringLiteral("INSERT INTO kv_emptrainevaluation (regisno, courseid, datestart, batchid, empid,"
                                    " groupno, questionno, answerno, answertext) VALUES ('ORGE', 'C1', '2003-03-05', 1,"
                                    " 'E1', %1, %2, %3, '%4')")
                         .arg(group).arg(question).arg(answerNo).arg(text));
    }
    // E1's answer in the fixture's batch to a question of a group, as the evaluation entry saves it.
    static Call AnswerSave(int group, int question, int answerNo, const QString& text)
    {
        return {QStringLiteral("sp_kv_insUpdDelEmpTrainEvaluation"),
                {kOrg, "E1", "C1", "05/03/2003", "1", QString::number(group), QString::number(question),
                 QString::number(answerNo), text, "ADD"}};
    }
    // A call as the SQL text another workstation's connection runs (testdb::OpenTransaction).
    static QString CallSql(const Call& c)
    {
        QStringList args;
        for (QString a : c.second)
            args << u'\'' + a.replace(u'\'', QStringLiteral("''")) + u'\'';
        return QStringLiteral("SELECT %1(%2)").arg(c.first, args.join(QStringLiteral(", ")));
    }
    // A group's questions in position order: "number:text:answer type".
    static QString Questions(int group)
    {
        return QueryRows(QStringLiteral("SELECT questionno, questiontext, coalesce(answerid, '') FROM kv_question"
                                        " WHERE groupno = ? ORDER BY position"),
                         {QString::number(group)})
            .join(u';')
            .replace(u'|', u':');
    }
    // E1's answers: "question text=answer text", by question text.
    static QString Answers()
    {
        return QueryRows(QStringLiteral("SELECT q.questiontext || '=' || e.answertext FROM kv_emptrainevaluation e"
                                        " JOIN kv_question q USING (regisno, groupno, questionno) ORDER BY 1"))
            .join(u';');
    }
};

using QuestionnaireFixture = QuestionnaireBase<EvaluationFixture>;
using QuestionnaireScreens = QuestionnaireBase<EvaluationScreens>;

/*
 * Replaces the global Prompter for as long as one object lives: the constructor installs it and
 * the destructor installs null. A test fills the public queues before acting and reads messages
 * and proposedFiles afterwards. Each call takes the head of its queue, and an empty queue yields a
 * default answer, so a test scripts only the answers it cares about.
 */
#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "common/Prompter.h"

// Installed by a test for its lifetime: records every message and answers from queues.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        Kind kind;
        int buttons;
        QString caption;
        QString picture;
    };

    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    Button message(const QString &text, Kind kind, int buttons, const QString &caption = {},
                   const QString &picture = {}) override
    {
        messages.append({text, kind, buttons, caption, picture});
        // An empty answers queue returns Ok, so a test that queues nothing proceeds as if every
        // message were acknowledged.
        return answers.isEmpty() ? Ok : answers.dequeue();
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override
    {
        // An empty queue answers nullopt, the same as explicitly queueing a nullopt.
        if (texts.isEmpty())
            return std::nullopt;
        return texts.dequeue();
    }
    QString chooseFileToSave(const QString &, const QString &, const QString &,
                             const QString &proposed = {}) override
    {
        // The proposed name is recorded before a file is taken, so proposedFiles gets one entry
        // per save call even when files is empty.
        proposedFiles.append(proposed);
        return nextFile();
    }
    QString chooseFileToOpen(const QString &, const QString &, const QString &) override { return nextFile(); }

    QList<Shown> messages;
    QQueue<Button> answers;
    QQueue<std::optional<QString>> texts;
    QQueue<QString> files;
    QStringList proposedFiles; // what each save choice started from

private:
    // Save and open choices share this one queue in call order, and an empty queue gives an empty
    // path.
    QString nextFile() { return files.isEmpty() ? QString() : files.dequeue(); }
};

/*
 * Gives scene tests a component that logs its lifecycle calls, so the order of handlers across
 * several objects can be compared as one list of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// Writes "<tag>.<handler>" into a shared journal for every handler the scene calls on it.
class Recorder : public engine::Component {
public:
    // Passing false for recordUpdate keeps the per-frame entries out of a journal that is about
    // the other handlers.
    Recorder(std::vector<std::string>& journal, std::string tag, bool recordUpdate = true)
        : m_journal(journal), m_tag(std::move(tag)), m_recordUpdate(recordUpdate) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (m_recordUpdate) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* handler) { m_journal.push_back(m_tag + "." + handler); }
    // Held by reference so that several recorders can share one list, which must therefore outlive
    // them.
    std::vector<std::string>& m_journal;
    std::string m_tag;
    bool m_recordUpdate;
};

#pragma once
// Types a text through the X server from a thread of its own, a key every
// Intervalo ms, each key sent to the window that has the keyboard when it is
// typed, as a typist's keys are: a window that takes the keyboard late gets
// only the keys typed after it did. Letters, digits, spaces, Tab ("\t"),
// Enter ("\r") and Esc.

#include <QString>
#include <thread>

class DigitadorX {
public:
    DigitadorX(const QString &Texto, int IntervaloMs);
    ~DigitadorX();
    bool Terminou() const { return m_terminou; }
    void Espera();

private:
    std::thread m_thread;
    volatile bool m_terminou = false;
};

/*
 * Defines the tester elements that are more than a single widget. Each is an object with its own
 * setters around an element, and `GetVisualElement` gives the part that goes into the panel.
 * Callers keep the object to update what is shown, while the `Add...` helpers place the element.
 */
#pragma once

#include <memory>
#include <string>

namespace sw::Doc {
class Element;
}

namespace sw::Halvex {

// The `Add...` helpers test for this base at compile time; a new wrapper type must derive from it
// to be placed through them.
class IGetVisualElement {
public:
    virtual ~IGetVisualElement() = default;
    /// The element to place.
    virtual std::shared_ptr<Doc::Element> GetVisualElement() = 0;
};

class IBoolStatusDisplay : public IGetVisualElement {
public:
    virtual bool Value() const = 0;
    virtual void SetValue(bool value) = 0;
};

class IProgressBar : public IGetVisualElement {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual bool RightToLeft() const = 0;
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    virtual bool IsWarning() const = 0;
    virtual void SetIsWarning(bool isWarning) = 0;
    virtual int Percent() const = 0;
    virtual void SetPercent(int percent) = 0;
    virtual float NormalizedValue() const = 0;
    virtual void SetNormalizedValue(float value) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool isActive) = 0;
};

/// A small log inside a section, which keeps its newest lines.
class ILogFoldout : public IGetVisualElement {
public:
    virtual bool LogTimes() const = 0;
    virtual void SetLogTimes(bool logTimes) = 0;
    virtual int Capacity() const = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void Clear() = 0;
    virtual void LogIncoming(const std::string& message) = 0;
    virtual void LogSent(const std::string& message) = 0;
};

}  // namespace sw::Halvex

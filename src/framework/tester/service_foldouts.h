/*
 * Declares one section class per service, each with the same three parts: `Describe` names the
 * base by which the panel finds the class, `Name` gives the title, and `FillContent` adds the
 * controls. The classes hold no state and subscribe to nothing, so filling them again needs no
 * tidying up first.
 */
#pragma once

#include "framework/tester/tester_gui_foldout.h"

// The tester panel's sections for the framework's services.
namespace sw::Halvex {

class FacebookFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<FacebookFoldout>& type);
    std::string Name() const override { return "Facebook"; }
    void FillContent(IElementFactory& factory) override;
};

class FirebaseRemoteConfigFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<FirebaseRemoteConfigFoldout>& type);
    std::string Name() const override { return "FirebaseRemoteConfig"; }
    void FillContent(IElementFactory& factory) override;
};

// Shows values to read and copy, where the other sections here offer actions to press.
class ApplicationMetadataFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<ApplicationMetadataFoldout>& type);
    std::string Name() const override { return "Application Metadata"; }
    void FillContent(IElementFactory& factory) override;
};

class FirebaseSDKFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<FirebaseSDKFoldout>& type);
    std::string Name() const override { return "FirebaseSDK"; }
    void FillContent(IElementFactory& factory) override;
};

class FirebaseCrashlyticsFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<FirebaseCrashlyticsFoldout>& type);
    std::string Name() const override { return "FirebaseCrashlytics"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace sw::Halvex

/*
 * Adds the framework's service classes, the views and wrappers that go with them, and their tester
 * sections to the type registry it is given. The work is split into four calls by kind: services,
 * consent classes, Firebase classes, tester sections. Within the first call the order of the list
 * has a meaning, so a new service needs a deliberate place there.
 */
#include "framework/services/register_services.h"

#include "base/type_registry.h"
#include "framework/attribution/apps_flyer_service.h"
#include "framework/firebase/android_firebase.h"
#include "framework/firebase/android_remote_config.h"
#include "framework/firebase/crashlytics_service.h"
#include "framework/firebase/firebase_remote_config_handler.h"
#include "framework/firebase/firebase_service.h"
#include "framework/firebase/remote_config_service.h"
#include "framework/privacy/advertising_identifier_consent_view.h"
#include "framework/privacy/android_usercentrics.h"
#include "framework/privacy/consent_service.h"
#include "framework/services/advertising_id/advertising_id_service.h"
#include "framework/services/app_links/app_links_service.h"
#include "framework/services/facebook/facebook_service.h"
#include "framework/services/game_services/android_game_services_service.h"
#include "framework/services/metadata/application_metadata_service.h"
#include "framework/tester/game_services_foldout.h"
#include "framework/tester/service_foldouts.h"

namespace sw::Halvex {

void RegisterServiceTypes(TypeRegistry& registry) {
    // This order breaks the ties in the order of starting.
    registry.Add<FacebookService, AppsFlyerService, ConsentService, FirebaseRemoteConfigService,
                 ApplicationMetadataService, AndroidGameServicesService, FirebaseService,
                 AndroidFirebaseCrashlyticsService, AndroidAppLinksService, AndroidAdvertisingIdService>();
    registry.Add<UsercentricsConsentView, AndroidUsercentricsNativeProxyWrapper, AdvertisingIdentifierConsentView>();
    registry.Add<AndroidFirebase, AndroidFirebaseRemoteConfig, Firebase::FirebaseRemoteConfigHandler>();
    // The panel makes its sections from the registered classes whose `Describe` names
    // `ITesterGUIFoldout`, so a section dropped from this list no longer appears, even though its
    // code still compiles.
    registry.Add<FacebookFoldout, FirebaseRemoteConfigFoldout, ApplicationMetadataFoldout, GameServicesFoldout,
                 FirebaseSDKFoldout, FirebaseCrashlyticsFoldout>();
}

}  // namespace sw::Halvex

#pragma once

// The preference keys. The texts are part of the stored data: never change
// them.

namespace Companion {

struct SavePath {
    SavePath() = delete;

    // The user's access token (the scanned QR text).
    static constexpr const char* QRSavePath = "QrGUID";
    // The demonstration tokens, a StabQRTokens record as JSON.
    static constexpr const char* StabQRs = "StabQRs";
    // The push-messaging registration token.
    static constexpr const char* PushTokenPath = "FirebaseToken";
    // The onboarding tutorial is finished (boolean as 0/1).
    static constexpr const char* TutorialPassedPath = "Tutorial";
    // The demonstration task list as JSON, written whole.
    static constexpr const char* StabTasksPath = "Tasks";
};

} // namespace Companion

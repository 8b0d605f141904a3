#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/os/LocalClock.h"

namespace engine {

class GameObject;

// A channel notifications are posted on.
struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

// One local notification: what it says, its icons and accent colour, and when it fires.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Color color = Color::White();
    LocalClock::TimePoint fireTime;
};

// The local-notification stand-in: every channel registered and notification scheduled or cancelled
// goes as one JSON line into "notifications" in the data folder; a notification that falls due while
// the app runs shows as a banner over the app for a few seconds (a tap dismisses it).
class LocalNotifications {
public:
    static constexpr const char* FILE_NAME = "notifications";
    static constexpr const char* BANNER_NAME = "NotificationBanner";
    static constexpr double BANNER_SECONDS = 4;

    struct Scheduled {
        int id;
        std::string channel;
        LocalNotification notification;
    };

    LocalNotifications();
    ~LocalNotifications();

    // The runtime's notification centre; null without a runtime.
    static LocalNotifications* Current();

    void RegisterNotificationChannel(const NotificationChannel& channel);
    void CancelNotification(int id);
    // Replaces a pending notification of the same id.
    void SendNotificationWithExplicitID(const LocalNotification& notification, const std::string& channelId, int id);
    const std::vector<Scheduled>& Pending() const { return pending; }
    bool HasChannel(const std::string& id) const;

    // Shows what fell due (called every frame).
    void Poll();

private:
    void Write(const std::string& line);
    void ShowBanner(const Scheduled& due);
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> pending;
    Handle<GameObject> banner;
    double bannerShownAt = 0;
    int hook = 0;
};

}  // namespace engine

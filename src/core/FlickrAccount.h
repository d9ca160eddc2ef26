// The stored Flickr login.
#pragma once

#include <QString>

// Value record of five strings; accounts are equal only when all of them match, so a renewed token
// alone makes two differ. Added fields must join operator==.
struct FlickrAccount
{
    QString oauthToken;
    QString oauthTokenSecret;
    QString userNsid;
    QString userName;
    QString fullName;

    bool operator==(const FlickrAccount &other) const
    {
        return oauthToken == other.oauthToken && oauthTokenSecret == other.oauthTokenSecret &&
               userNsid == other.userNsid && userName == other.userName && fullName == other.fullName;
    }
    bool operator!=(const FlickrAccount &other) const { return !(*this == other); }
};

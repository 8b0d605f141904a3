#pragma once
#include <string>

#include "tests/fakes/FakeService.h"

namespace fakes {

// The outside profile service: one GET route per UID.
class FakeProfileService : public FakeService {
public:
    void OnProfile(const std::string& uid, FakeReply reply) { On("GET", "/api/uid/" + uid, std::move(reply)); }
};

}  // namespace fakes

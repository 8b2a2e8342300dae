/*
 * Reduces the shorter calls of the Facebook interface to the full virtual ones, so that an
 * implementation supplies each operation once.
 */
#include "framework/services/facebook/facebook.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex {

void IFacebookService::Describe(TypeBuilder<IFacebookService>& type) {
    DescribeService(type).Identifying();
}

void IFacebookService::FacebookLogin(const std::vector<std::string>& permissions, LoginCallback callback) {
    // The added `true` asks for read permissions and also selects the virtual overload.
    FacebookLogin(permissions, true, std::move(callback));
}

void IFacebookService::GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod,
                                    GraphApiCallback callback) {
    GraphApiCall(query, httpMethod, Platform::WebForm(), std::move(callback));
}

void IFacebookService::GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod,
                                    const Platform::TextMap& formData, GraphApiCallback callback) {
    // The map's pairs become the form's fields. Naming `WebForm` explicitly selects the virtual
    // overload; passing the map on would call this method again.
    GraphApiCall(query, httpMethod, Platform::WebForm{{formData.begin(), formData.end()}}, std::move(callback));
}

}  // namespace sw::Halvex

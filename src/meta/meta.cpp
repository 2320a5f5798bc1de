#include "meta/meta.h"

namespace meta {

Meta DefaultMeta() {
    Meta m;
    m.Name = "Vantrel Meal Planner";
    m.Version = "3.0";
    m.Description = "Free meal planner with food database, daily menus, and macro totals.";
    m.Copyright = VMP_COPYRIGHT;
    m.Website = VMP_WEBSITE;
    m.WebsiteLabel = VMP_WEBSITE_LABEL;
    m.SuiteTagline = VMP_SUITE_TAGLINE;
    m.DonateURL = VMP_DONATE_URL;
    m.DonateInvite =
        "If this app is helpful to you, a small donation\u2014by card or PayPal\u2014helps us keep improving it "
        "and keep it free for everyone.";
    m.DonateButtonLabel = "Make a donation";
    m.ProductPage = VMP_PRODUCT_PAGE;
    return m;
}

}  // namespace meta

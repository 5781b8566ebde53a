// In Debian's Chromium, through playwright-core, the scenarios of
// support/engine-scenarios.mjs that its own suite (the other test files
// here) does not play: the one module download, a missing module, any
// language tag, clicks and keys while the replay question waits, and the
// question's access keys.
import {
  anyLanguageTag, describeScenarios, missingModule, nothingReachesTheWindow, oneModuleDownload, questionAccessKeys,
} from './support/engine-scenarios.mjs';
import { launchEngine } from './support/engines/chromium.mjs';

describeScenarios('Chromium', launchEngine, {
  only: [oneModuleDownload, missingModule, anyLanguageTag, nothingReachesTheWindow, questionAccessKeys],
});

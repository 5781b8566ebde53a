// In Debian's Chromium, through playwright-core, the two scenarios of
// support/engine-scenarios.mjs that its own suite (the other test files
// here) does not play: the one module download, any language tag.
import { anyLanguageTag, describeScenarios, oneModuleDownload } from './support/engine-scenarios.mjs';
import { launchEngine } from './support/engines/chromium.mjs';

describeScenarios('Chromium', launchEngine, { only: [oneModuleDownload, anyLanguageTag] });

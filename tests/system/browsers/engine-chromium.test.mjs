// In Debian's Chromium, through playwright-core, the scenarios of
// support/engine-scenarios.mjs that its own suite (the other test files
// here) does not play: the one module download, a missing module, any
// language tag, the faces' characters.
import {
  anyLanguageTag, describeScenarios, drawnInOurFaces, missingModule, oneModuleDownload,
} from './support/engine-scenarios.mjs';
import { launchEngine } from './support/engines/chromium.mjs';

describeScenarios('Chromium', launchEngine, { only: [oneModuleDownload, missingModule, anyLanguageTag, drawnInOurFaces] });
